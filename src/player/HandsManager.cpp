/*
 * Overrides the animated arms from the IK callback. onStart finds the animator, and onIK then
 * writes the goals anew on each call it lets through, reading where the targets are at that
 * moment.
 */
#include "player/HandsManager.h"

namespace zf {

ZF_REGISTER(HandsManager) {
  r.field("anim", &HandsManager::anim)
      .field("lf", &HandsManager::lf)
      .field("rf", &HandsManager::rf)
      .field("rfElbow", &HandsManager::rfElbow);
}

void HandsManager::onStart() {
  anim = object().getComponentInChildren<Animator>();
}

void HandsManager::onIK(int /*layer*/) {
  // The rifle layer exists only with at least five layers, so the count is checked before its
  // state is read.
  if (!anim || anim->layerCount() <= kRifleLayer) return;
  const AnimatorStateInfo state = anim->getCurrentStateInfo(kRifleLayer);
  if (!state.isName("rifle_aim") && !state.isName("rifle_shot")) return;
  // Targets a weapon does not carry leave that limb to the animation.
  if (rfElbow) {
    // The hint only steers which way the elbow bends; the hand goal below decides where the hand
    // ends up.
    anim->setIKHintPosition(AvatarIKHint::RightElbow, rfElbow->position());
    anim->setIKHintPositionWeight(AvatarIKHint::RightElbow, 1);
  }
  const auto pin = [this](AvatarIKGoal goal, const Ref<Transform>& target) {
    if (!target) return;
    anim->setIKPosition(goal, target->position());
    anim->setIKRotation(goal, target->rotation());
    anim->setIKPositionWeight(goal, 1);
    anim->setIKRotationWeight(goal, 1);
  };
  pin(AvatarIKGoal::LeftHand, lf);
  pin(AvatarIKGoal::RightHand, rf);
}

}  // namespace zf
