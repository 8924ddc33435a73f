/*
 * Sets the object's pose from the bone's, with the offset turned by the bone's rotation.
 */
#include "player/BoneFollower.h"

#include "core/math/Math.h"

namespace zf {

void BoneFollower::onLateUpdate() {
  if (!bone) return;
  // Both cached values start out as no rotation, so they already agree before the first change.
  if (rotationOffset != m_offsetEuler) {
    m_offsetEuler = rotationOffset;
    m_offsetRotation = math::euler(rotationOffset);
  }
  const Quat r = bone->rotation();
  transform().setPositionAndRotation(bone->position() + r * offset, r * m_offsetRotation);
}

ZF_REGISTER(BoneFollower) {
  r.field("bone", &BoneFollower::bone)
      .field("offset", &BoneFollower::offset)
      .field("rotationOffset", &BoneFollower::rotationOffset);
}

}  // namespace zf
