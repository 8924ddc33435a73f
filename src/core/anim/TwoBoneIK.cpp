#include "core/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "core/math/Math.h"
#include "core/math/Trig.h"

namespace zf {

namespace {

constexpr float kTiny = 1e-6f;

float angleBetween(Vec3 a, Vec3 b) {
  return math::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

Vec3 perpendicularTo(Vec3 v) {
  const Vec3 c = glm::cross(v, std::fabs(v.y) < 0.9f ? vec3::up : vec3::right);
  return glm::normalize(c);
}

// Turns the root about the root-to-end line so that the middle joint moves toward `toward`.
void twist(BoneChain& chain, Vec3 toward, float weight) {
  const Vec3 root = chain[0].position;
  const Vec3 axis = math::normalized(chain[2].position - root);
  if (axis == vec3::zero) return;
  const Vec3 mid = math::projectOnPlane(chain[1].position - root, axis);
  const Vec3 want = math::projectOnPlane(toward, axis);
  if (math::sqrMagnitude(mid) < kTiny * kTiny || math::sqrMagnitude(want) < kTiny * kTiny) return;
  const float degrees = math::signedAngle(mid, want, axis) * weight;
  if (degrees != 0) chain.rotate(0, math::angleAxis(degrees, axis));
}

}  // namespace

void solveTwoBone(BoneChain& chain, const TwoBoneTarget& t) {
  const Vec3 a = chain[0].position, b = chain[1].position, c = chain[2].position;
  const float upper = glm::length(b - a), lower = glm::length(c - b);
  if (upper < kTiny || lower < kTiny) return;
  const float reach = glm::length(t.position - a);
  const float wanted = std::clamp(reach, std::fabs(upper - lower) + 1e-4f * (upper + lower),
                                  (upper + lower) * (1.0f - 1e-4f));

  // Bend the middle joint to the interior angle that puts the end `wanted` from the root.
  const Vec3 toRoot = a - b, toEnd = c - b;
  const float now = angleBetween(toRoot, toEnd);
  const float cosWanted =
      (upper * upper + lower * lower - wanted * wanted) / (2.0f * upper * lower);
  const float then = math::acos(std::clamp(cosWanted, -1.0f, 1.0f));
  Vec3 normal = glm::cross(toEnd, toRoot);
  const bool straight = glm::length(normal) < kTiny * upper * lower;
  const Vec3 bendToward = t.hintWeight > 0 ? t.hint - a : t.bendDirection;
  if (straight) {
    // No bend plane yet: bend so that the end swings away from where the middle should go.
    normal = glm::cross(bendToward, toEnd);
    if (glm::length(normal) < kTiny) normal = perpendicularTo(toEnd);
  }
  chain.rotate(1, math::angleAxis((now - then) * math::kRad2Deg, glm::normalize(normal)));

  // Swing the end onto the line to the target.
  chain.rotate(0, math::fromToRotation(chain[2].position - a, t.position - a));

  if (t.hintWeight > 0)
    twist(chain, t.hint - a, std::min(t.hintWeight, 1.0f));
  else if (straight)
    twist(chain, t.bendDirection, 1.0f);
}

}  // namespace zf
