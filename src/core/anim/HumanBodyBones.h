#pragma once
// The humanoid bones an Animator knows, and the IK goals and hints of its IK pass. In the enum
// order every bone comes after the bones that are its parents in a usual skeleton.
#include <string_view>

namespace zf {

enum class HumanBodyBones {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  LastBone
};
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

// The bone's name as content files and skeletons spell it ("LeftUpperArm").
const char* boneName(HumanBodyBones bone);
// False for a name that is no bone.
bool boneFromName(std::string_view name, HumanBodyBones& out);

// Hands and feet: the ends of the limbs the two-bone solver bends.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
// The middle joints of those limbs: where a bend should point.
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };
inline constexpr int kIKGoalCount = 4;

}  // namespace zf
