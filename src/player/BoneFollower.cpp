#include "player/BoneFollower.h"

#include "core/math/Math.h"

namespace zf {

void BoneFollower::onLateUpdate() {
  if (!bone) return;
  const Quat r = bone->rotation();
  transform().setPosition(bone->position() + r * offset);
  transform().setRotation(r * math::euler(rotationOffset));
}

ZF_REGISTER(BoneFollower) {
  r.field("bone", &BoneFollower::bone)
      .field("offset", &BoneFollower::offset)
      .field("rotationOffset", &BoneFollower::rotationOffset);
}

}  // namespace zf
