#pragma once
// Turns its object once, on its first tick, to face a camera: its forward axis along the reverse
// of the camera's, world up kept up. It does not follow the camera afterwards.
#include "core/object/Reflection.h"

namespace zf {

class LookAtCamera : public Behaviour {
  ZF_COMPONENT(LookAtCamera, Behaviour)
 public:
  Ref<Transform> Camera;  // none: nothing happens

  void onStart() override;
};

}  // namespace zf
