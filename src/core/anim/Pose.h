#pragma once
// A pose of the humanoid bones as one layer or one motion sees it: per bone a local rotation and
// an offset from the bone's rest position, each with a coverage in [0, 1] — how much of the
// bone the pose decides. A bone that a motion does not key has coverage 0 and is left to what
// lies below (the lower layers, or the rest pose).
#include <array>
#include <cstdint>

#include "core/anim/HumanBodyBones.h"
#include "core/math/Types.h"

namespace zf {

struct Pose {
  std::array<Quat, kHumanBoneCount> rotation;
  std::array<Vec3, kHumanBoneCount> offset;
  std::array<float, kHumanBoneCount> rotationCover;
  std::array<float, kHumanBoneCount> offsetCover;
  // Bit b set: bone b is covered at all, and only then are its values and cover meaningful.
  std::uint32_t rotationMask = 0, offsetMask = 0;
  static constexpr std::uint32_t kAllBones = (1u << kHumanBoneCount) - 1;

  void cover(int bone, const Quat& q) {
    rotation[bone] = q;
    rotationCover[bone] = 1;
    rotationMask |= 1u << bone;
  }
  void cover(int bone, const Vec3& v) {
    offset[bone] = v;
    offsetCover[bone] = 1;
    offsetMask |= 1u << bone;
  }

  // Every bone uncovered.
  void clear();
  // Blends `other` in by t: each bone ends up covered (1 - t) * own + t * other's, and where
  // only one side covers it, takes that side's value unchanged.
  void blend(const Pose& other, float t);
  // Lays `layer` over this pose by `weight`, bone by bone in proportion to its coverage.
  void overlay(const Pose& layer, float weight);
};

}  // namespace zf
