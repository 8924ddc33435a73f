/*
 * Turns a goal into stick, sprint and camera input, one call a frame. walk() first judges whether
 * the last window of walking got anywhere, then picks the goal or a detour point, asks the route
 * for the next corner and steers at it.
 */
#include "bot/Walker.h"

#include <cmath>

#include "bot/Controls.h"
#include "bot/Look.h"
#include "core/math/Math.h"
#include "player/ThirdPersonOrbitCam.h"

namespace zf::bot {

void Walker::stand(Controls& controls) {
  m_route.clear();
  controls.axis("Vertical", 0);
  controls.axis("Horizontal", 0);
  controls.hold("Sprint", false);
  controls.axis("Mouse X", 0);
  controls.axis("Mouse Y", 0);
}

void Walker::walk(const PlayerView& p, const Goal& goal, Controls& controls, Rng& random) {
  const float t = now();
  // Getting somewhere? Checked over a window of walking.
  if (t - m_checkedTime >= kStuckWindow) {
    // Blocked means less than 0.3 * 1.5 = 0.45 units covered in a window. Windows that follow a
    // stop do not count.
    const bool blocked =
        m_walkedSinceCheck && flatDistance(p.position, m_checkedAt) < 0.3f * kStuckWindow;
    m_stuck = blocked ? m_stuck + 1 : 0;
    m_checkedAt = p.position;
    m_checkedTime = t;
    m_walkedSinceCheck = true;
    // The first blocked window brings a jump, each further one in a row a new detour.
    if (m_stuck == 1) controls.press("Jump");
    if (m_stuck >= 2) {
      const Vec2 r = random.insideUnitCircle() * 6.0f;
      NavMeshHit hit;
      if (m_engine->navigation().samplePosition(p.position + Vec3(r.x, 0, r.y), hit, 3))
        m_detour = hit.position;
      m_detourUntil = t + kDetour;
      m_route.clear();
    }
  }
  Vec3 to = goal.at;
  float reach = goal.reach;
  if (m_detour && t < m_detourUntil) {
    to = *m_detour;
    reach = 0.8f;
  } else if (m_detour) {
    // The path still leads to the detour point, so it is dropped and planned afresh.
    m_detour.reset();
    m_route.clear();
  }
  const auto corner = m_route.next(*m_engine, p.position, to, reach, t);
  // Arrived (or the path ends short of the goal): stand. No path at all (off the mesh): straight
  // at it.
  if (!corner && (flatDistance(p.position, to) <= reach ||
                  m_route.status() != NavMeshPathStatus::PathInvalid)) {
    controls.axis("Vertical", 0);
    controls.hold("Sprint", false);
    m_walkedSinceCheck = false;
    controls.axis("Mouse X", 0);
    controls.axis("Mouse Y", 0);
    return;
  }
  const Vec3 head = corner ? *corner : to;
  const Bearing b = bearingOf(head - p.position);
  const float off = std::abs(math::deltaAngle(p.cam->angleH, b.yaw));
  turnCamera(controls, *p.cam, {b.yaw, kPitch}, false);
  // Creeps while the camera is 50 degrees or more off, so that the body does not run the wrong
  // way.
  controls.axis("Vertical", off < 50 ? 1.0f : 0.2f);
  controls.axis("Horizontal", 0);
  // Without a path remaining() is 0, so there is no sprint.
  controls.hold("Sprint", goal.sprint && off < 20 && m_route.remaining(p.position) > 6);
}

}  // namespace zf::bot
