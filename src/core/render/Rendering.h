#pragma once
// What a world draws with, as game code reaches it: engine().render(). Cameras and the main
// camera of the world, the screen size, the graphics quality levels and the GUI pass's draw list
// (kept by the world's RenderSystem, Backends::render; without one GUI draws are dropped).
#include <string>
#include <vector>

#include "core/render/Camera.h"
#include "core/render/Gui.h"
#include "core/scene/Assets.h"

namespace zf {

class World;

class Rendering {
 public:
  explicit Rendering(World& world) : m_world(world) {}

  // The first enabled camera on an active object tagged "MainCamera", in search order; null when
  // none qualifies.
  Camera* mainCamera() const { return Camera::main(m_world); }
  // Enabled cameras on active objects of the world, in the order they were enabled.
  std::vector<Camera*> cameras() const { return Camera::allEnabled(m_world); }

  // The drawing surface in pixels (core/render/Screen.h).
  int screenWidth() const;
  int screenHeight() const;
  void setScreenSize(int width, int height);

  // The graphics quality levels (core/render/QualitySettings.h).
  const std::vector<std::string>& qualityLevels() const;
  int qualityLevel() const;
  void setQualityLevel(int level);

  // --- the GUI pass (core/render/Gui.h)
  // Nothing is drawn for a missing texture.
  void drawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture,
                   Color color = {});
  void drawTexture(const Rect& rect, const Asset<Texture>& texture, Color color = {});
  // A sprite asset by name; an unknown name draws nothing and is logged once as an error.
  void drawTexture(const Rect& rect, const std::string& spriteName, Color color = {});
  void drawSprite(const Rect& rect, const Sprite& sprite, Color color = {});
  // This frame's GUI draws so far, in call order (empty without a RenderSystem in the world).
  const std::vector<GuiDraw>& guiDraws() const;

  RenderSystem* system() const;

 private:
  World& m_world;
};

}  // namespace zf
