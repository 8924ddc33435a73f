#pragma once
// A few joints of a skeleton held in world space while a solver turns them. Each joint is a
// descendant of the one before it, so turning a joint carries every later joint along; apply()
// then writes the turned joints back as local rotations. Solvers work here instead of through
// Transform, whose world queries walk the parents on every call.
#include <array>
#include <cstddef>

#include "core/math/Types.h"

namespace zf {

class Transform;

// A world placement; scale as the lossy scale of Transform (exact for uniform scale).
struct WorldPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};

  static WorldPose of(const Transform& t);
  // The placement of `t`, a child of the transform placed here.
  WorldPose child(const Transform& t) const;
};

class BoneChain {
 public:
  static constexpr std::size_t kMaxJoints = 12;

  struct Joint {
    Transform* transform = nullptr;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Quat parentRotation{1, 0, 0, 0};  // world rotation of the transform's parent
    bool turned = false;
  };

  void clear() { m_size = 0; }
  // False when the chain is full.
  bool add(Transform& t, const WorldPose& pose, const Quat& parentRotation);
  bool add(Transform& t);  // placed through the transform itself
  std::size_t size() const { return m_size; }
  Joint& operator[](std::size_t i) { return m_joints[i]; }
  const Joint& operator[](std::size_t i) const { return m_joints[i]; }

  // Turns joint i about its own position by a world rotation.
  void rotate(std::size_t i, const Quat& worldDelta);
  // Turns joint i so that `axis` (in joint `tip`'s own axes) points from the tip toward
  // `target`: by `fraction` of the full turn, and by at most `maxDegrees` in all.
  void aim(std::size_t i, std::size_t tip, Vec3 axis, Vec3 target, float fraction,
           float maxDegrees = 180);
  // Writes the turned joints' local rotations to their transforms.
  void apply();

 private:
  std::array<Joint, kMaxJoints> m_joints;
  std::size_t m_size = 0;
};

}  // namespace zf
