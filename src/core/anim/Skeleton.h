#pragma once
// The humanoid bones of an Animator's object. A bone is found by the path its BonePath entry
// gives (relative to the object), else as the first descendant, depth first, named like the
// bone ("Hips", "LeftUpperArm"...). Bones keep the local rotation and position they had when
// found as their rest pose; what no motion keys stays at rest.
#include <array>
#include <string>
#include <vector>

#include "core/anim/BoneChain.h"
#include "core/anim/HumanBodyBones.h"
#include "core/anim/Pose.h"
#include "core/object/Ref.h"
#include "core/reflect/FieldTraits.h"

namespace zf {

class Transform;

struct BonePath {
  HumanBodyBones bone = HumanBodyBones::Hips;
  std::string path;
  static void reflect(RecordFields<BonePath>& r);
};

class Skeleton {
 public:
  void bind(Transform& root, const std::vector<BonePath>& paths);
  void unbind();
  // Bound, and no bone destroyed since.
  bool valid() const;
  bool hasBones() const { return !m_order.empty(); }

  Transform* bone(HumanBodyBones b) const { return bone(static_cast<int>(b)); }
  Transform* bone(int b) const;

  // The rest pose, every bone fully covered.
  void restPose(Pose& out) const;
  // Writes a full pose (one whose every bone is covered) to the bones.
  void write(const Pose& pose) const;

  // World placements, worked out from the root's on demand (a bone's after its parents') until
  // the next call: call it again once bones have moved.
  void placeInWorld();
  const WorldPose& world(int b) const;
  const WorldPose& rootWorld() const { return m_rootWorld; }
  // Adds a found bone to a chain at its world placement.
  bool addTo(BoneChain& chain, int b) const;

 private:
  struct Bone {
    Ref<Transform> transform;
    Transform* raw = nullptr;
    Quat restRotation{1, 0, 0, 0};
    Vec3 restPosition{0, 0, 0};
    int parent = -1;                  // the nearest bone above it, or -1 for the root
    std::vector<Transform*> between;  // transforms between that and the bone, top down
  };

  Ref<Transform> m_root;
  bool m_bound = false;
  std::array<Bone, kHumanBoneCount> m_bones;
  std::vector<int> m_order;  // found bones, parents first
  WorldPose m_rootWorld;
  mutable std::array<WorldPose, kHumanBoneCount> m_world;
  mutable std::array<Quat, kHumanBoneCount> m_parentRotation;
  mutable std::array<bool, kHumanBoneCount> m_placed{};
};

}  // namespace zf
