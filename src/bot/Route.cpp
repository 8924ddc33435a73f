/*
 * Keeps one planned path and hands out its corners in order. next() plans when needed, then moves
 * m_next past corners already reached; remaining() measures from that same index.
 */
#include "bot/Route.h"

#include <cmath>

namespace zf::bot {

float flatDistance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

void Route::clear() {
  m_corners.clear();
  m_next = 0;
  m_planned = -1;
  m_status = NavMeshPathStatus::PathInvalid;
}

std::optional<Vec3> Route::next(Engine& engine, Vec3 position, Vec3 goal, float reach, float now) {
  // An empty or one-corner path leaves m_next at the end, so it is planned anew on every call.
  const bool stale = m_planned < 0 || now - m_planned >= kReplan ||
                     flatDistance(goal, m_goal) > kGoalMoved || m_next >= m_corners.size();
  if (stale) {
    m_goal = goal;
    m_planned = now;
    m_status = engine.navigation().calculatePath(position, goal, m_corners, kAreas);
    m_next = m_corners.empty() ? 0 : 1;  // the first corner is where the player stands
  }
  if (m_corners.empty()) return std::nullopt;
  if (flatDistance(position, m_corners.back()) <= reach) return std::nullopt;
  // The last corner is never skipped here: arrival there is judged by reach, and remaining() still
  // needs it.
  while (m_next + 1 < m_corners.size() && flatDistance(position, m_corners[m_next]) <= kCornerReach)
    ++m_next;
  if (m_next >= m_corners.size()) return std::nullopt;
  return m_corners[m_next];
}

float Route::remaining(Vec3 position) const {
  if (m_next >= m_corners.size()) return 0;
  float d = flatDistance(position, m_corners[m_next]);
  for (std::size_t i = m_next + 1; i < m_corners.size(); ++i)
    d += flatDistance(m_corners[i - 1], m_corners[i]);
  return d;
}

}  // namespace zf::bot
