/*
 * Sets the object's rotation once from the camera's view direction; their positions play no part.
 */
#include "zone/LookAtCamera.h"

#include "core/math/Math.h"

namespace zf {

ZF_REGISTER(LookAtCamera) {
  r.field("Camera", &LookAtCamera::Camera);
}

void LookAtCamera::onStart() {
  if (Camera) transform().setRotation(math::lookRotation(-Camera->forward(), vec3::up));
}

}  // namespace zf
