#pragma once
// The autopilot on foot: toward a goal along the navigation mesh, the camera turned to the next
// corner (the body runs where the camera looks), sprinting on long straight stretches. Blocked
// on the way, it jumps (a climb over a low obstacle), then steps aside to a random free point
// near by for a moment and tries again.
#include <optional>

#include "bot/MatchView.h"
#include "bot/Route.h"

namespace zf::bot {

class Controls;

struct Goal {
  Vec3 at{0, 0, 0};
  float reach = 1;  // near enough, in the ground plane
  bool sprint = false;
  Ref<Object> loot;  // the loot walked to, if any
};

class Walker {
 public:
  static constexpr float kStuckWindow = 1.5f;  // seconds over which walking must get somewhere
  static constexpr float kDetour = 2;          // seconds a step aside lasts
  static constexpr float kPitch = -5;          // the camera's tilt on the way

  explicit Walker(Engine& engine) : m_engine(&engine) {}

  void walk(const PlayerView& p, const Goal& goal, Controls& controls, Rng& random);
  // Stands: no walking, no turning.
  void stand(Controls& controls);
  // Forgets the path (another activity took over).
  void drop() { m_route.clear(); }

 private:
  float now() const { return m_engine->clock().time(); }

  Engine* m_engine;
  Route m_route;
  Vec3 m_checkedAt{0, 0, 0};
  float m_checkedTime = -100;
  bool m_walkedSinceCheck = false;
  int m_stuck = 0;
  std::optional<Vec3> m_detour;
  float m_detourUntil = -100;
};

}  // namespace zf::bot
