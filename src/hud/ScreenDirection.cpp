#include "hud/ScreenDirection.h"

#include <cmath>

#include "core/math/Trig.h"

namespace zf::hud {

namespace {
constexpr float kDegrees = 57.2957795f;
constexpr float kTiny = 1e-6f;
}  // namespace

float bearing(Vec3 viewPosition, Vec3 viewForward, Vec3 point) {
  const float fx = viewForward.x, fz = viewForward.z;
  const float tx = point.x - viewPosition.x, tz = point.z - viewPosition.z;
  if (fx * fx + fz * fz < kTiny || tx * tx + tz * tz < kTiny) return 0;
  // Clockwise seen from above (y up, z forward, x right): forward × to, read on up, negated.
  const float cross = fz * tx - fx * tz;
  const float dot = fx * tx + fz * tz;
  return math::atan2(cross, dot) * kDegrees;
}

int eighth(float degrees) {
  const int k = static_cast<int>(std::lround(degrees / 45.0f)) % 8;
  return k < 0 ? k + 8 : k;
}

Vec2 onCircle(float degrees, float radius) {
  const float a = degrees / kDegrees;
  return {std::sin(a) * radius, std::cos(a) * radius};
}

}  // namespace zf::hud
