#pragma once
// A walk along the navigation mesh: the path's corners toward a goal, planned again when the goal
// moves or after a while, and the corner to head for next.
#include <optional>
#include <vector>

#include "core/engine/Engine.h"

namespace zf::bot {

class Route {
 public:
  static constexpr float kReplan = 1.0f;     // seconds between plans toward the same goal
  static constexpr float kGoalMoved = 1.5f;  // a goal that moved this far is planned at once
  static constexpr float kCornerReach =
      0.9f;  // a corner this close (in the ground plane) is passed
  // The player walks the ground, never the enemies' jump links.
  static constexpr int kAreas = 1 << NavMesh::kWalkableArea;

  // Where to head from `position` toward `goal` at game time `now`: the next corner of the path,
  // or nothing once within `reach` of the path's end (or when there is no path at all).
  std::optional<Vec3> next(Engine& engine, Vec3 position, Vec3 goal, float reach, float now);
  // What the last plan found.
  NavMeshPathStatus status() const { return m_status; }
  // The length of the path left from `position`.
  float remaining(Vec3 position) const;
  void clear();

 private:
  std::vector<Vec3> m_corners;
  std::size_t m_next = 0;
  Vec3 m_goal{0, 0, 0};
  float m_planned = -1;
  NavMeshPathStatus m_status = NavMeshPathStatus::PathInvalid;
};

// Distance in the ground plane.
float flatDistance(Vec3 a, Vec3 b);

}  // namespace zf::bot
