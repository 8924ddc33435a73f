#pragma once
// Pins both hands and the right elbow to points on the held rifle while the rifle layer (4)
// plays "rifle_aim" or "rifle_shot"; in any other state the animation places the arms. The
// player's death switches it off.
#include "core/anim/Animator.h"
#include "core/object/Reflection.h"

namespace zf {

class HandsManager : public Behaviour {
  ZF_COMPONENT(HandsManager, Behaviour)
 public:
  static constexpr int kRifleLayer = 4;

  Ref<Animator> anim;  // first on the object or below it, found on the first tick
  Ref<Transform> lf;   // left-hand target
  Ref<Transform> rf;   // right-hand target
  Ref<Transform> rfElbow;

  void onStart() override;
  void onIK(int layer) override;
};

}  // namespace zf
