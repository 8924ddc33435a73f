/*
 * Follows target from the physics tick and stays where it is while there is none.
 */
#include "player/dkCameraController.h"

#include "core/math/Math.h"

namespace zf {

ZF_REGISTER(dkCameraController) {
  r.field("target", &dkCameraController::target)
      .field("Distance", &dkCameraController::Distance)
      .field("Height", &dkCameraController::Height);
}

void dkCameraController::onFixedUpdate() {
  if (!target) return;
  Transform& t = transform();
  t.lookAt(*target);
  const Vec3 goal = target->position() + t.transformDirection({0, Height, Distance});
  // From 10 units away a tick covers 1, so the steps shrink near the goal.
  t.setPosition(math::lerp(t.position(), goal, kApproach));
}

}  // namespace zf
