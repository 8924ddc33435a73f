// The IK side of the Animator: goals, the IK pass and the solving after it.
#include <algorithm>

#include <glm/glm.hpp>

#include "core/anim/Animator.h"
#include "core/anim/TwoBoneIK.h"
#include "core/math/Math.h"
#include "core/object/Callback.h"

namespace zf {

namespace {

// Where an IK goal's limb lies: upper bone, lower bone, end.
struct Limb {
  // The order of the joints in solveIK's chain: upper is joint 0, lower is joint 1 and end is
  // joint 2.
  HumanBodyBones upper, lower, end;
  bool arm;
};
// Row g serves m_goals[g] in solveIK, so the rows must follow the numbering of AvatarIKGoal.
constexpr Limb kLimbs[kIKGoalCount] = {
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot, false},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot,
     false},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand, true},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand,
     true}};

// Goals and hints share slots: the hint of a limb's middle joint sits with its end's goal.
std::size_t slot(AvatarIKGoal g) {
  // The clamp keeps a number cast from outside the enum within m_goals: -1 lands in slot 0.
  return static_cast<std::size_t>(std::clamp(static_cast<int>(g), 0, kIKGoalCount - 1));
}
std::size_t slot(AvatarIKHint h) {
  return static_cast<std::size_t>(std::clamp(static_cast<int>(h), 0, kIKGoalCount - 1));
}

}  // namespace

void Animator::setIKPosition(AvatarIKGoal g, Vec3 p) {
  m_goals[slot(g)].position = p;
}
void Animator::setIKRotation(AvatarIKGoal g, Quat q) {
  m_goals[slot(g)].rotation = q;
}
void Animator::setIKPositionWeight(AvatarIKGoal g, float w) {
  m_goals[slot(g)].positionWeight = math::clamp01(w);
}
void Animator::setIKRotationWeight(AvatarIKGoal g, float w) {
  m_goals[slot(g)].rotationWeight = math::clamp01(w);
}
Vec3 Animator::getIKPosition(AvatarIKGoal g) const {
  return m_goals[slot(g)].position;
}
Quat Animator::getIKRotation(AvatarIKGoal g) const {
  return m_goals[slot(g)].rotation;
}
float Animator::getIKPositionWeight(AvatarIKGoal g) const {
  return m_goals[slot(g)].positionWeight;
}
float Animator::getIKRotationWeight(AvatarIKGoal g) const {
  return m_goals[slot(g)].rotationWeight;
}
void Animator::setIKHintPosition(AvatarIKHint h, Vec3 p) {
  m_goals[slot(h)].hint = p;
}
void Animator::setIKHintPositionWeight(AvatarIKHint h, float w) {
  m_goals[slot(h)].hintWeight = math::clamp01(w);
}
void Animator::setLookAtPosition(Vec3 p) {
  m_lookAt = p;
}
void Animator::setLookAtWeight(float weight, float body, float head, float clamp) {
  m_lookWeight = math::clamp01(weight);
  m_lookBody = math::clamp01(body);
  m_lookHead = math::clamp01(head);
  m_lookClamp = math::clamp01(clamp);
}

// Handlers run for each marked layer in turn, but the solving comes once, after the last. Layers
// share one set of goals, so a later layer's handler overwrites what an earlier one set.
void Animator::runIKPass() {
  if (!ensure() || !m_bound->anyIKPass()) return;
  // Just the weights are cleared. Positions, rotations and hints keep their last values, but have
  // no effect until a handler gives them weight again.
  for (Goal& g : m_goals)
    g.positionWeight = g.rotationWeight = g.hintWeight = 0;
  m_lookWeight = 0;
  // A handler may destroy this Animator. The reference lets the loop notice that before it touches
  // a member again.
  const Ref<Animator> self(this);
  for (std::size_t l = 0; l < m_bound->layers.size(); ++l) {
    if (!m_bound->layers[l].ikPass) continue;
    // By index: a handler may add components.
    for (std::size_t k = 0; k < object().components().size(); ++k) {
      Component* comp = object().components()[k];
      if (comp == this || !comp->classInfo().isA(Behaviour::staticClass())) continue;
      auto* b = static_cast<Behaviour*>(comp);
      if (b->isActiveAndEnabled() && !b->destroyed())
        callGuarded(*b, Callback::IK, [b, l] { b->onIK(static_cast<int>(l)); });
      // Checked after each behaviour, called or not. Leaving here also skips solveIK, so the goals
      // set so far are dropped.
      if (!self || object().destroyed() || !isActiveAndEnabled()) return;
    }
  }
  solveIK();
}

// The look-at comes before the limbs because turning the chest carries the arms along. Hands
// solved first would be pulled off their goals.
void Animator::solveIK() {
  const bool limbs = std::any_of(m_goals.begin(), m_goals.end(), [](const Goal& g) {
    return g.positionWeight > 0 || g.rotationWeight > 0;
  });
  // This frame's advance checked the bones; destroyed ones stay in memory to the frame's end.
  if ((!limbs && m_lookWeight <= 0) || !m_skeleton.hasBones()) return;
  m_skeleton.placeInWorld();
  const Vec3 forward = m_skeleton.rootWorld().rotation * vec3::forward;

  BoneChain chain;
  if (m_lookWeight > 0 && m_skeleton.bone(HumanBodyBones::Head)) {
    // The chest is optional. Without it the chain holds the head alone, so the head's index is 0
    // instead of 1.
    const bool body = m_lookBody > 0 && m_skeleton.bone(HumanBodyBones::Chest);
    if (body) m_skeleton.addTo(chain, static_cast<int>(HumanBodyBones::Chest));
    m_skeleton.addTo(chain, static_cast<int>(HumanBodyBones::Head));
    const std::size_t head = chain.size() - 1;
    const float limit = 180.0f * (1.0f - m_lookClamp);
    // The chest turns by how far the head is off the target, carrying the head, and the head's own
    // turn starts from what is left. With the head 40 degrees off a distant target and weights 1,
    // 0.5 and 1, the chest takes about 20 degrees and the head the remaining 20.
    if (body) chain.aim(0, head, vec3::forward, m_lookAt, m_lookWeight * m_lookBody, limit);
    chain.aim(head, head, vec3::forward, m_lookAt, m_lookWeight * m_lookHead, limit);
    chain.apply();
    // Applying the chain moved bones, so the world placements are taken again before limbs are
    // added from them.
    m_skeleton.placeInWorld();
  }

  for (int g = 0; g < kIKGoalCount; ++g) {
    const Goal& goal = m_goals[static_cast<std::size_t>(g)];
    if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
    const Limb& limb = kLimbs[g];
    chain.clear();
    if (!m_skeleton.addTo(chain, static_cast<int>(limb.upper)) ||
        !m_skeleton.addTo(chain, static_cast<int>(limb.lower)) ||
        !m_skeleton.addTo(chain, static_cast<int>(limb.end)))
      continue;
    if (goal.positionWeight > 0) {
      TwoBoneTarget t;
      // The weight moves the target, not the finished pose: at 0.25 the limb reaches for a point a
      // quarter of the way from its animated end to the goal.
      t.position = glm::mix(chain[2].position, goal.position, goal.positionWeight);
      t.hint = goal.hint;
      t.hintWeight = goal.hintWeight;
      // Elbows bend backward, knees forward.
      t.bendDirection = limb.arm ? -forward : forward;
      solveTwoBone(chain, t);
    }
    if (goal.rotationWeight > 0) {
      // Read after the position solve, which may have turned the end along with the limb. Turning
      // joint 2 about its own position then leaves the solved position as it is.
      const Quat now = chain[2].rotation;
      const Quat to = goal.rotationWeight >= 1
                          ? goal.rotation
                          : math::slerp(now, goal.rotation, goal.rotationWeight);
      chain.rotate(2, to * glm::inverse(now));
    }
    chain.apply();
  }
}

}  // namespace zf
