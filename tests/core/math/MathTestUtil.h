#pragma once
// Comparisons shared by the math tests.
#include <gtest/gtest.h>

#include "core/math/Math.h"

namespace zf::mathtest {

inline ::testing::AssertionResult near(Vec3 a, Vec3 b, float eps = 1e-5f) {
  if (math::distance(a, b) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same rotation (q and -q are the same one).
inline ::testing::AssertionResult sameRotation(Quat a, Quat b, float degrees = 1e-2f) {
  const float d = math::angle(a, b);
  if (d <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << d << " degrees";
}

}  // namespace zf::mathtest
