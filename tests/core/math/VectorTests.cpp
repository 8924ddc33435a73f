/*
 * Checks the vector helpers: angles between directions, projection and length helpers, spherical
 * blending and damped movement. Degenerate input is covered along with the ordinary: zero vectors,
 * opposite directions and parallel vectors whose cosine rounds past 1. The damping tests keep
 * position and velocity in the caller and feed both into the next call, as the movement only shows
 * over a series of steps. Comparisons use a tolerance where rounding is expected and exact
 * equality where a result has to be the very target or the zero vector.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "core/math/Math.h"

namespace zf {
namespace {

using mathtest::near;

TEST(VectorAngleTest, IsUnsignedDegreesAndZeroForZeroVectors) {
  struct Case {
    Vec3 from, to;
    float degrees;
  };
  const Case cases[] = {
      {vec3::forward, vec3::right, 90},
      {vec3::forward, vec3::back, 180},
      {vec3::forward, {1, 0, 1}, 45},
      {{0, 0, 5}, {0, 0, 0.1f}, 0},    // lengths do not matter
      {{1, 2, 3}, {1, 2, 3}, 0},       // not the float acos floor of ~0.03
      {{1, 2, 3}, {-1, -2, -3}, 180},  // clamped: no NaN past -1
      // Rounding puts the cosine of these parallel vectors just above 1.
      {{-6.14074516f, -0.394435883f, -0.00831699371f},
       {-204.702347f, -13.1485586f, -0.277247816f},
       0},
      {vec3::zero, vec3::right, 0},
      {vec3::right, vec3::zero, 0},
      {vec3::zero, vec3::zero, 0},
  };
  for (const auto& c : cases) {
    const float a = math::angle(c.from, c.to);
    EXPECT_FALSE(std::isnan(a));
    // One float step below a cosine of 1 already reads as about 0.02 degrees through acos, so this
    // tolerance rules out taking the angle that way.
    EXPECT_NEAR(a, c.degrees, 1e-4f)
        << "(" << c.from.x << ", " << c.from.y << ", " << c.from.z << ") to (" << c.to.x << ", "
        << c.to.y << ", " << c.to.z << ")";
  }
  // Tiny but real vectors keep their direction.
  EXPECT_NEAR(math::angle({1e-4f, 0, 0}, {0, 1e-4f, 0}), 90, 1e-3f);
}

TEST(VectorAngleTest, SignedAngleTakesItsSignFromTheAxis) {
  EXPECT_NEAR(math::signedAngle(vec3::forward, vec3::right, vec3::up), 90, 1e-4f);
  EXPECT_NEAR(math::signedAngle(vec3::forward, vec3::left, vec3::up), -90, 1e-4f);
  // Turning the axis round flips the sign and leaves the size alone.
  EXPECT_NEAR(math::signedAngle(vec3::forward, vec3::right, vec3::down), -90, 1e-4f);
  // The axis need not be perpendicular, only on the right side.
  EXPECT_NEAR(math::signedAngle(vec3::forward, vec3::right, {0.2f, 1, 0.3f}), 90, 1e-4f);
  EXPECT_NEAR(math::signedAngle(vec3::forward, vec3::forward, vec3::up), 0, 1e-4f);
}

TEST(VectorHelpersTest, ProjectionsAndLengths) {
  EXPECT_EQ(math::normalized(vec3::zero), vec3::zero);
  // A length of 1e-7 counts as zero, so the result is the zero vector and not a unit one.
  EXPECT_EQ(math::normalized({1e-7f, 0, 0}), vec3::zero);
  EXPECT_TRUE(near(math::normalized({0, 3, 4}), {0, 0.6f, 0.8f}));
  // The length is 5, so the vector is scaled by 2.5 / 5; a limit of 9 leaves it unchanged.
  EXPECT_TRUE(near(math::clampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}));
  EXPECT_TRUE(near(math::clampMagnitude({0, 3, 4}, 9), {0, 3, 4}));
  // The axis need not have unit length: the dot product 10 over the squared length 25 is 0.4, and
  // 0.4 * 5 gives 2.
  EXPECT_TRUE(near(math::project({1, 2, 3}, {0, 5, 0}), {0, 2, 0}));
  EXPECT_TRUE(near(math::project({1, 2, 3}, vec3::zero), vec3::zero));
  EXPECT_TRUE(near(math::projectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
  EXPECT_TRUE(near(math::reflect({1, -1, 0}, vec3::up), {1, 1, 0}));
  EXPECT_TRUE(near(math::lerp(vec3::zero, {2, 0, 0}, 3), {2, 0, 0}));
}

TEST(VectorSlerpTest, BlendsDirectionAndLength) {
  // Length is blended apart from direction: halfway between 1 and 3 is 2, pointing at 45 degrees.
  EXPECT_TRUE(near(math::slerp(vec3::forward, vec3::right * 3.0f, 0.5f),
                   math::normalized({1, 0, 1}) * 2.0f));
  EXPECT_TRUE(near(math::slerp(vec3::forward, vec3::right, 2), vec3::right));
  EXPECT_TRUE(near(math::slerp(vec3::forward, vec3::right, -1), vec3::forward));
  // Opposite directions still turn on a circle, keeping the length.
  const Vec3 mid = math::slerp(vec3::forward, vec3::back, 0.5f);
  // A straight blend of opposite vectors would pass through zero. They fix no plane to turn in, so
  // only the length and the right angle to the start are checked, not which way it turned.
  EXPECT_NEAR(math::magnitude(mid), 1, 1e-5f);
  EXPECT_NEAR(math::dot(mid, vec3::forward), 0, 1e-5f);
}

TEST(VectorSmoothDampTest, ConvergesWithoutOvershoot) {
  const Vec3 target{3, -4, 12};
  const Vec3 starts[] = {vec3::zero, {10, 10, 10}, {3, -4, 20}};
  for (const Vec3& start : starts) {
    Vec3 v = start, velocity{0};
    bool overshot = false;
    for (int i = 0; i < 1000; ++i) {
      v = math::smoothDamp(v, target, velocity, 0.25f, 1 / 60.0f);
      // Positive when the offset from the target points along the way travelled, which means past
      // it. The small margin forgives rounding around the target.
      if (math::dot(target - start, v - target) > 1e-6f) overshot = true;
    }
    EXPECT_FALSE(overshot);
    EXPECT_TRUE(near(v, target, 1e-3f));
  }
}

TEST(VectorSmoothDampTest, StopsOnTheTargetWhenArrivingFast) {
  Vec3 velocity{0, 0, 100};
  // Unchecked, the step would be 100 / 30, about 3.3, for a distance of 1.
  const Vec3 v = math::smoothDamp({0, 0, 0}, {0, 0, 1}, velocity, 0.3f, 1 / 30.0f);
  EXPECT_EQ(v, Vec3(0, 0, 1));
  EXPECT_EQ(velocity, vec3::zero);
}

TEST(VectorSmoothDampTest, MaxSpeedCapsTheStep) {
  const float dt = 1 / 60.0f, maxSpeed = 3;
  Vec3 v = vec3::zero, velocity{0};
  for (int i = 0; i < 120; ++i) {
    const Vec3 next = math::smoothDamp(v, {0, 0, 100}, velocity, 0.3f, dt, maxSpeed);
    ASSERT_LE(math::distance(v, next), maxSpeed * dt * 1.01f);
    v = next;
  }
  // 120 steps make two seconds, so the cap of 3 allows 6 units; the bound leaves room for the
  // start from rest.
  EXPECT_GT(v.z, 4);
}

}  // namespace
}  // namespace zf
