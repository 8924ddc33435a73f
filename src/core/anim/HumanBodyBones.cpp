/*
 * Converts humanoid bones to and from their names, with one table behind both the lookups and the
 * enum registration.
 */
#include "core/anim/HumanBodyBones.h"

#include "core/reflect/Enum.h"

namespace zf {

namespace {
// Indexed by enum value, so a bone added to HumanBodyBones needs its name at the same position
// here.
constexpr const char* kNames[kHumanBoneCount] = {
    "Hips",          "Spine",         "Chest",        "Neck",          "Head",
    "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand",      "RightHand",    "LeftUpperLeg",  "RightUpperLeg",
    "LeftLowerLeg",  "RightLowerLeg", "LeftFoot",     "RightFoot"};

std::vector<std::pair<std::string, int>> boneNameTable() {
  std::vector<std::pair<std::string, int>> t;
  for (int i = 0; i < kHumanBoneCount; ++i)
    t.emplace_back(kNames[i], i);
  return t;
}
}  // namespace

ZF_ENUM(HumanBodyBones, boneNameTable());
ZF_ENUM(AvatarIKGoal, {{"LeftFoot", 0}, {"RightFoot", 1}, {"LeftHand", 2}, {"RightHand", 3}});
ZF_ENUM(AvatarIKHint, {{"LeftKnee", 0}, {"RightKnee", 1}, {"LeftElbow", 2}, {"RightElbow", 3}});

const char* boneName(HumanBodyBones bone) {
  const int i = static_cast<int>(bone);
  // LastBone and values outside the enum give an empty string instead of reading past the table.
  return i >= 0 && i < kHumanBoneCount ? kNames[i] : "";
}

// The match is exact, case included; on failure `out` keeps its old value.
bool boneFromName(std::string_view name, HumanBodyBones& out) {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (name == kNames[i]) {
      out = static_cast<HumanBodyBones>(i);
      return true;
    }
  return false;
}

}  // namespace zf
