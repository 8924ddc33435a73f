#pragma once
// A plain follow camera: each physics tick it looks at `target`, then closes 10 % of the way to
// the target's position plus (0, Height, Distance) in the camera's own axes after that turn
// (a fixed fraction per tick). Its own axes turn with it, so the offset turns too: a positive
// Distance pulls it in to the target, a negative one settles it above the target, looking down.
#include "core/object/Reflection.h"

namespace zf {

class dkCameraController : public Behaviour {
  ZF_COMPONENT(dkCameraController, Behaviour)
 public:
  static constexpr float kApproach = 0.1f;

  Ref<Transform> target;
  float Distance = 5;
  float Height = 5;

  void onFixedUpdate() override;
};

}  // namespace zf
