#pragma once
// What the autopilot reads of a match: the player's components and the enemies' state.
#include "core/engine/Engine.h"

namespace zf {
class AIController;
class BasicBehaviour;
class PlayerHealthManager;
class ShootBehaviour;
class ThirdPersonOrbitCam;
}  // namespace zf

namespace zf::bot {

struct PlayerView {
  PlayerHealthManager* health = nullptr;
  ShootBehaviour* shooting = nullptr;
  BasicBehaviour* manager = nullptr;
  ThirdPersonOrbitCam* cam = nullptr;
  Vec3 position{0, 0, 0};

  // The object "Player" with its health, weapons and camera; false while any is missing.
  static bool find(World& world, PlayerView& out);
  // Rounds left in all weapons carried (magazines, reserves and the ammunition for them).
  int rounds() const;
  bool armed() const { return rounds() > 0; }
};

// An enemy counts as alive while HEALTH >= 0.
bool alive(const AIController& e);
// Where to aim on an enemy: where the game's own auto-aim pulls, below the head.
Vec3 aimPoint(const AIController& e);

}  // namespace zf::bot
