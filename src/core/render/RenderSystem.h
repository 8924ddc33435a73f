#pragma once
// The drawing side of the frame, shared by every platform. When a frame begins it forgets the
// last frame's GUI draws and advances the enabled particle systems by the frame's scaled time
// (particles stand still while the game is paused); during the frame it collects the GUI pass's
// draws. The desktop renderer derives from it and draws in render() (walking
// Camera::allEnabled(), MeshRenderer::allEnabled(), LineRenderer::allEnabled() and
// ParticleSystem::allEnabled()) and in endFrame() (the GUI draw list). Headless runs add it as
// it is; without one in the world, particles stand still and GUI draws are dropped.
#include <vector>

#include "core/object/FrameSystem.h"
#include "core/render/Gui.h"

namespace zf {

class RenderSystem : public FrameSystem {
 public:
  // The one of the current world, or null.
  static RenderSystem* current();

  const std::vector<GuiDraw>& guiDraws() const { return m_gui; }
  void addGuiDraw(GuiDraw draw) { m_gui.push_back(std::move(draw)); }

  // A derived renderer overriding this calls it first.
  void beginFrame(float deltaTime) override;

 private:
  std::vector<GuiDraw> m_gui;
};

}  // namespace zf
