/*
 * Aims the head at a target through a chain of one bone, and exposes the solver's settings to
 * reflection.
 */
#include "core/anim/LookAtIK.h"

#include "core/anim/Animator.h"
#include "core/anim/BoneChain.h"
#include "core/math/Math.h"

namespace zf {

ZF_REGISTER(LookAtIK) {
  r.field("solver", &LookAtIK::solver);
}

void IKSolverLookAt::reflect(RecordFields<IKSolverLookAt>& r) {
  r.field("head", &IKSolverLookAt::head)
      .field("axis", &IKSolverLookAt::axis)
      .field("target", &IKSolverLookAt::target)
      .field("weight", &IKSolverLookAt::weight)
      .field("maxAngle", &IKSolverLookAt::maxAngle);
}

void IKSolverLookAt::update() {
  const float w = math::clamp01(weight);
  if (w <= 0) return;
  // The bone found is kept in `head`, so the search repeats only while `head` is empty.
  if (!head && owner) {
    if (auto* animator = owner->getComponentInChildren<Animator>(true))
      if (Transform* bone = animator->getBoneTransform(HumanBodyBones::Head)) head = bone->object();
  }
  if (!head) return;
  BoneChain chain;
  chain.add(head->transform());
  // The chain's only bone is index 0, so it is the one aimed.
  chain.aim(0, 0, axis, target, w, maxAngle);
  chain.apply();
}

}  // namespace zf
