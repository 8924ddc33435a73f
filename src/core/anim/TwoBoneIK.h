#pragma once
// The analytic solver of a limb: upper bone, lower bone and end (shoulder, elbow, hand or hip,
// knee, foot). The middle joint bends until the end lies as far from the root as the target,
// then the root swings the end onto the line to the target. A target out of reach straightens
// the limb toward it; one nearer than the bones allow folds it as far as it goes.
#include "core/anim/BoneChain.h"

namespace zf {

struct TwoBoneTarget {
  Vec3 position{0, 0, 0};
  Vec3 hint{0, 0, 0};           // where the middle joint should point
  float hintWeight = 0;         // 0 keeps the limb's own bend plane
  Vec3 bendDirection{0, 0, 1};  // for a straight limb without a hint: the middle joint goes here
};

// `chain` holds exactly the three joints, root first.
void solveTwoBone(BoneChain& chain, const TwoBoneTarget& target);

}  // namespace zf
