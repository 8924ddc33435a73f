#pragma once
// What game code learns about the state a layer plays (or blends into).
#include <string_view>

#include "core/anim/NameHash.h"

namespace zf {

struct AnimatorStateInfo {
  int fullPathHash = 0;   // of "Layer.State"
  int shortNameHash = 0;  // of "State"
  int tagHash = 0;
  float normalizedTime = 0;  // passes so far: 2.25 is a quarter into the third loop
  float length = 0;          // seconds of one pass at speed 1
  float speed = 1;
  bool loop = false;

  // True for the state's own name or its "Layer.State" path.
  bool isName(std::string_view name) const {
    const int h = nameHash(name);
    return h == shortNameHash || h == fullPathHash;
  }
  bool isTag(std::string_view tag) const { return nameHash(tag) == tagHash; }
};

}  // namespace zf
