#pragma once
// What a world draws with, as game code reaches it: engine().render(). Cameras and the main
// camera of the world, the screen size, the graphics quality levels and the GUI pass's draw list
// (kept by the world's RenderSystem, Backends::render; without one GUI draws are dropped).
#include <string>
#include <vector>

#include "core/render/Camera.h"
#include "core/render/Gui.h"

namespace zf {

class World;

class Rendering {
 public:
  explicit Rendering(World& world) : m_world(world) {}

  // The first enabled camera on an active object tagged "MainCamera", in search order; null when
  // none qualifies.
  Camera* mainCamera() const;
  // Enabled cameras on active objects of the world, in the order they were enabled.
  std::vector<Camera*> cameras() const;

  // The drawing surface in pixels (core/render/Screen.h).
  int screenWidth() const;
  int screenHeight() const;
  void setScreenSize(int width, int height);

  // The graphics quality levels (core/render/QualitySettings.h).
  const std::vector<std::string>& qualityLevels() const;
  int qualityLevel() const;
  void setQualityLevel(int level);

  // This frame's GUI draws so far, in call order.
  const std::vector<GuiDraw>& guiDraws() const;
  RenderSystem* system() const;

 private:
  World& m_world;
};

}  // namespace zf
