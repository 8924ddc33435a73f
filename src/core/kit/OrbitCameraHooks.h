#pragma once
// What a cover behaviour asks of the orbit camera: keep the view locked on a direction while the
// character moves along a wall, and limit how far the view may turn sideways from the wall.
// The orbit camera component implements this; cover code reaches it through the camera.
#include "core/math/Types.h"

namespace zf {

class OrbitCameraHooks {
 public:
  virtual ~OrbitCameraHooks() = default;

  // Starts or follows a direction lock: the first call fixes the reference direction, later
  // calls move the locked direction smoothly toward `direction`, and the horizontal angle turns
  // by as much as the locked direction has turned from the reference.
  virtual void LockOnDirection(Vec3 direction) = 0;
  // Ends the lock; the horizontal angle keeps its current value.
  virtual void UnlockOnDirection() = 0;
  // Limits horizontal turning to `left`..`right` degrees around `forward`; a zero `forward`
  // lifts the limit.
  virtual void ToggleClampHorizontal(float left, float right, Vec3 forward) = 0;

 protected:
  OrbitCameraHooks() = default;
  OrbitCameraHooks(const OrbitCameraHooks&) = default;
  OrbitCameraHooks& operator=(const OrbitCameraHooks&) = default;
};

}  // namespace zf
