#pragma once
// An enemy's flinch when a shot hits it: after the animation has posed it, its `bone` (the chest)
// is turned back away from the shot by `angle` degrees, easing back upright over `time` seconds
// of game time. A hit during a flinch starts it again.
#include "core/object/Reflection.h"

namespace zf {

class HitReaction : public Behaviour {
  ZF_COMPONENT(HitReaction, Behaviour)
 public:
  Ref<Transform> bone;
  float angle = 14;
  float time = 0.35f;

  // `direction`: the way the shot travelled.
  void Hit(Vec3 direction);
  void onLateUpdate() override;

 private:
  Vec3 m_axis{1, 0, 0};
  float m_left = 0;
};

}  // namespace zf
