#pragma once
// What a world draws with, as game code reaches it: engine().render(). Cameras and the main
// camera of the world, the screen size, the graphics quality levels and the GUI pass's draw list
// (kept by the world's RenderSystem, Backends::render; without one GUI draws are dropped).
#include <set>
#include <string>
#include <vector>

#include "core/math/Random.h"

#include "core/render/Camera.h"
#include "core/render/Gui.h"
#include "core/render/Screen.h"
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
  int screenWidth() const { return m_screen.width(); }
  int screenHeight() const { return m_screen.height(); }
  void setScreenSize(int width, int height) { m_screen.setSize(width, height); }
  Screen& screen() { return m_screen; }

  // The particle effects' random stream, apart from the game's (engine().random()) so that
  // effects drawn or not never change the game's draws; seeded from the run's seed at start.
  Rng& particleRandom() { return m_particleRandom; }

  // The graphics quality levels, by index from 0 (lowest): "Low", "Medium", "High" until the
  // program sets the project's; the level starts at the highest and the desktop renderer reads
  // it each frame. An empty list is refused (an error is logged); the level is clamped into a
  // new list, and set levels are clamped to [0, count - 1].
  const std::vector<std::string>& qualityLevels() const { return m_qualityLevels; }
  void setQualityLevels(std::vector<std::string> names);
  int qualityLevel() const { return m_qualityLevel; }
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
  Screen m_screen;
  Rng m_particleRandom{0x5eed};
  std::set<std::string> m_reportedSprites;  // unknown sprite names, logged once each
  std::vector<std::string> m_qualityLevels{"Low", "Medium", "High"};
  int m_qualityLevel = 2;
};

}  // namespace zf
