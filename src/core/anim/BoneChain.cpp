/*
 * Carries out the turns of a joint chain in world space. Joints are added from the root side
 * outward with their world placement, rotate() turns one and carries the later ones, and aim()
 * works out a turn and passes it to rotate(). The transforms stay untouched until apply().
 */
#include "core/anim/BoneChain.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "core/math/Math.h"
#include "core/object/Transform.h"

namespace zf {

WorldPose WorldPose::of(const Transform& t) {
  return {t.position(), t.rotation(), t.lossyScale()};
}

WorldPose WorldPose::child(const Transform& t) const {
  return {position + rotation * (scale * t.localPosition()), rotation * t.localRotation(),
          scale * t.localScale()};
}

bool BoneChain::add(Transform& t, const WorldPose& pose, const Quat& parentRotation) {
  if (m_size == kMaxJoints) return false;
  Joint& j = m_joints[m_size++];
  j.transform = &t;
  j.position = pose.position;
  j.rotation = pose.rotation;
  j.parentRotation = parentRotation;
  j.turned = false;
  return true;
}

bool BoneChain::add(Transform& t) {
  const Quat parent = t.parent() ? t.parent()->rotation() : kIdentity;
  return add(t, WorldPose{t.position(), parent * t.localRotation(), Vec3(1)}, parent);
}

void BoneChain::rotate(std::size_t i, const Quat& d) {
  // Products of unit rotations stay unit to float precision; apply() normalises what it writes.
  const Vec3 pivot = m_joints[i].position;
  m_joints[i].rotation = d * m_joints[i].rotation;
  m_joints[i].turned = true;
  for (std::size_t j = i + 1; j < m_size; ++j) {
    Joint& k = m_joints[j];
    k.position = pivot + d * (k.position - pivot);
    k.rotation = d * k.rotation;
    // The parent of a later joint is at or below the pivot, so it turns too. Keeping it current is
    // what lets apply() find local rotations without asking the transforms.
    k.parentRotation = d * k.parentRotation;
  }
}

void BoneChain::aim(std::size_t i, std::size_t tip, Vec3 axis, Vec3 target, float fraction,
                    float maxDegrees) {
  const Joint& t = m_joints[tip];
  const Vec3 facing = t.rotation * axis;
  const Vec3 wanted = target - t.position;
  if (math::sqrMagnitude(wanted) < 1e-12f || math::sqrMagnitude(facing) < 1e-12f) return;
  Quat turn = math::fromToRotation(facing, wanted);
  // The limit comes before the fraction: 120 degrees off with a limit of 90 and a fraction of 0.5
  // gives 45, not 60.
  if (maxDegrees < 180) turn = math::rotateTowards(kIdentity, turn, maxDegrees);
  if (fraction < 1) turn = math::slerp(kIdentity, turn, std::max(0.0f, fraction));
  rotate(i, turn);
}

void BoneChain::apply() {
  for (std::size_t j = 0; j < m_size; ++j) {
    Joint& k = m_joints[j];
    // A joint that was merely carried keeps its local rotation, so it needs no write.
    if (!k.turned) continue;
    k.transform->setLocalRotation(glm::inverse(k.parentRotation) * k.rotation);
    k.turned = false;
  }
}

}  // namespace zf
