#pragma once
// A half line: where it starts and the way it goes (unit length when made by the engine).
#include "core/math/Types.h"

namespace zf {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};

  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace zf
