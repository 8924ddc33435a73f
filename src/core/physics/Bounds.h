#pragma once
// An axis-aligned box in world space: centre and extents (half the size on each axis).
#include "core/math/Types.h"

namespace zf {

struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};

  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool contains(Vec3 p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

}  // namespace zf
