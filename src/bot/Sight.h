#pragma once
// What the autopilot's screen shows: a point is in sight when it lies inside the camera's view
// (within kHalfView degrees of where the camera looks, kRange units at most) and the line to it
// from the character's eyes is clear
// of everything a player cannot see through, bushes and glass included (the shots' mask leaves
// those out; sight does not).
#include "bot/MatchView.h"

namespace zf::bot {

class Sight {
 public:
  static constexpr float kHalfView = 40;  // degrees off the view's axis: about the screen's edge
  static constexpr float kRange = 70;     // farther off, an enemy is a few pixels
  static constexpr float kEyeHeight = 1.7f;
  static constexpr float kAround = 10;  // nearer than this a glance to the side takes it in

  explicit Sight(Engine& engine) : m_engine(&engine) {}

  // Inside the view cone of the player's camera, at most `range` away from the player, or within
  // kAround of it in any direction.
  bool inView(const PlayerView& p, Vec3 at, float range = kRange) const;
  // In view, and the first thing on the line from the camera to `at` belongs to `target` (its
  // object or one of its children), or nothing stands there at all.
  bool sees(const PlayerView& p, Vec3 at, const SceneObject& target, float range = kRange) const;

 private:
  int mask() const;

  Engine* m_engine;
};

}  // namespace zf::bot
