#pragma once
// The drawing side of the frame, shared by every platform. When a frame begins it forgets the
// last frame's GUI draws and advances the enabled particle systems of its world by the frame's
// scaled time (particles stand still while the game is paused); during the frame it collects the
// GUI pass's draws. The desktop renderer derives from it and draws in render() (walking the
// world's enabled cameras, mesh renderers, line renderers and particle systems) and in endFrame()
// (the GUI draw list). Headless runs install it as it is (Engine::setRender, which binds it to
// the world); without one, particles stand still and GUI draws are dropped.
#include <vector>

#include "core/object/FrameSystem.h"
#include "core/render/Gui.h"

namespace zf {

class World;

class RenderSystem : public FrameSystem {
 public:
  // The world it draws (set when installed); null before.
  World* world() const { return m_world; }
  void bind(World* world) { m_world = world; }

  const std::vector<GuiDraw>& guiDraws() const { return m_gui; }
  void addGuiDraw(GuiDraw draw) { m_gui.push_back(std::move(draw)); }

  // Whether frames are drawn: false headless, where draw-only work (pictures of the ground) is
  // skipped.
  virtual bool draws() const { return false; }

  // A derived renderer overriding this calls it first.
  void beginFrame(float deltaTime) override;

 private:
  std::vector<GuiDraw> m_gui;
  World* m_world = nullptr;
};

}  // namespace zf
