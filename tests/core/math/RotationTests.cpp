/*
 * Tests the rotation helpers: conversion to and from Euler angles, look and from-to rotations, the
 * angle between rotations, interpolation, and limited steps. Most checks turn basis vectors or
 * compare whole rotations by the angle between them, since a quaternion and its negative stand for
 * the same rotation and Euler angles are not unique. Many cases sit where the plain formulas break
 * down, such as zero vectors, parallel or opposite directions and pitches of 90 degrees.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "core/math/Math.h"

namespace zf {
namespace {

using mathtest::near;
using mathtest::sameRotation;

// Two turned axes are enough to fix a rotation, because the third follows from them.
struct EulerCase {
  Vec3 degrees;
  Vec3 forward;  // the rotated +Z
  Vec3 up;       // the rotated +Y
};

TEST(EulerTest, RotatesTheBasisAsTheConventionSays) {
  // In the last row, a pitch of 45 takes forward to (0, -0.707, 0.707), and the yaw of 90 then
  // carries the z part over to x, giving (0.707, -0.707, 0).
  const EulerCase cases[] = {
      {{0, 0, 0}, vec3::forward, vec3::up},
      {{0, 90, 0}, vec3::right, vec3::up},  // yaw right
      {{0, -90, 0}, vec3::left, vec3::up},
      {{0, 180, 0}, vec3::back, vec3::up},
      {{90, 0, 0}, vec3::down, vec3::forward},  // pitch down
      {{-90, 0, 0}, vec3::up, vec3::back},
      {{0, 0, 90}, vec3::forward, vec3::left},    // roll: up turns to the left
      {{90, 90, 0}, vec3::down, vec3::right},     // pitch first, then yaw
      {{0, 90, 90}, vec3::right, vec3::forward},  // roll, then yaw
      {{45, 90, 0}, {std::sqrt(0.5f), -std::sqrt(0.5f), 0}, {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "euler " << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z);
    const Quat q = math::euler(c.degrees);
    EXPECT_TRUE(near(q * vec3::forward, c.forward));
    EXPECT_TRUE(near(q * vec3::up, c.up));
  }
}

TEST(EulerTest, IsYawAfterPitchAfterRoll) {
  const float x = 30, y = 50, z = 70;
  // A quaternion product applies its right factor first, so the roll acts first, then the pitch
  // and last the yaw.
  const Quat composed = math::angleAxis(y, vec3::up) * math::angleAxis(x, vec3::right) *
                        math::angleAxis(z, vec3::forward);
  EXPECT_TRUE(sameRotation(math::euler(x, y, z), composed, 1e-3f));
}

// The pitches used here stay within 90 degrees either way, where the angles come back as they went
// in, apart from wrapping: -89 returns as 271, 735 as 15 and -365 as 355.
TEST(EulerTest, AnglesRoundTripIntoZeroTo360) {
  // Expected components are the inputs wrapped into [0, 360).
  const Vec3 cases[][2] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{89, 45, 10}, {89, 45, 10}},
      {{-89, 300, 200}, {271, 300, 200}},
      {{45, 359.5f, 0.5f}, {45, 359.5f, 0.5f}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 0, 180}, {0, 0, 180}},
      {{30, 720 + 15, -360 - 5}, {30, 15, 355}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c[0].x << ", " << c[0].y << ", " << c[0].z);
    const Vec3 back = math::eulerAngles(math::euler(c[0]));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
      // Compared as a difference on the circle, so a result just below 360 still matches an
      // expected 0.
      EXPECT_NEAR(math::deltaAngle(back[i], c[1][i]), 0.0f, 2e-3f) << "component " << i;
    }
  }
}

// Outside that range different angles describe one rotation: (120, 10, 5) is the same turn as (60,
// 190, 185). Only the rebuilt rotation can be compared, not the numbers.
TEST(EulerTest, AnglesOfAnyRotationRebuildIt) {
  // Past +-90 pitch, or straight up / down, the numbers differ but the rotation must not.
  const Vec3 cases[] = {{90, 0, 0},   {-90, 0, 0},  {90, 30, 0},     {90, 30, 40},    {-90, 70, 20},
                        {120, 10, 5}, {200, 80, 0}, {89.999f, 5, 9}, {0, 0, -0.0001f}};
  for (const Vec3& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.x << ", " << c.y << ", " << c.z);
    const Quat q = math::euler(c);
    const Vec3 e = math::eulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // The tolerance is wider than in the other Euler tests, because precision drops close to a
    // pitch of 90.
    EXPECT_TRUE(sameRotation(math::euler(e), q, 2e-2f));
  }
}

// At this pitch yaw and roll turn about the same vertical line, so only their combination is
// defined: (90, 30, 40) equals (90, -10, 0). The whole turn is reported as yaw, and roll comes out
// as zero.
TEST(EulerTest, StraightDownGivesTheTurnToYaw) {
  const Vec3 e = math::eulerAngles(math::euler(90, 30, 0));
  EXPECT_NEAR(e.x, 90, 1e-3f);
  EXPECT_NEAR(e.y, 30, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST(LookRotationTest, PointsForwardWithUpAsCloseAsPossible) {
  struct Case {
    Vec3 forward, up;
  };
  const Case cases[] = {
      {vec3::forward, vec3::up}, {vec3::right, vec3::up},    {{1, 1, 0}, vec3::up},
      {{3, -2, 5}, vec3::up},    {vec3::forward, {1, 1, 0}}, {{0, -1, 1}, vec3::up},
      {{2, 0, 0}, {0, 5, 0}},  // lengths do not matter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "forward " << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
    const Quat q = math::lookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_TRUE(near(q * vec3::forward, math::normalized(c.forward)));
    // The wanted up need not be perpendicular to forward, so only its perpendicular part can be
    // met. For forward (1, 1, 0) and up (0, 1, 0) that part is (-0.5, 0.5, 0), or (-0.707, 0.707,
    // 0) at unit length.
    const Vec3 wantUp = math::normalized(math::projectOnPlane(c.up, c.forward));
    EXPECT_TRUE(near(q * vec3::up, wantUp));
    // The order of the cross product matters: up times forward gives right, and swapping them
    // would give left.
    EXPECT_TRUE(near(q * vec3::right, math::normalized(math::cross(c.up, c.forward))));
  }
}

TEST(LookRotationTest, MatchesEuler) {
  EXPECT_TRUE(sameRotation(math::lookRotation(vec3::right), math::euler(0, 90, 0)));
  // World up would be parallel to this view direction, so forward is passed as the up vector to
  // fix the roll.
  EXPECT_TRUE(sameRotation(math::lookRotation(vec3::down, vec3::forward), math::euler(90, 0, 0)));
}

TEST(LookRotationTest, DegenerateInputsStillGiveARotation) {
  // Without a direction there is nothing to look along. The tolerance of zero degrees asks for the
  // identity itself, not something close to it.
  EXPECT_TRUE(sameRotation(math::lookRotation(vec3::zero), kIdentity, 0));
  const Vec3 forwards[] = {vec3::up, vec3::down, {0, 3, 0}};
  // These are parallel to up, so the cross product that should give the right axis is zero, and
  // normalising it blindly would produce NaN.
  for (const Vec3& f : forwards) {
    SCOPED_TRACE(::testing::Message() << "forward y " << f.y);
    const Quat q = math::lookRotation(f, vec3::up);
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    // The roll is left open here, so only the forward direction is checked.
    EXPECT_TRUE(near(q * vec3::forward, math::normalized(f)));
  }
  // A zero up fixes nothing about roll but must not break the forward.
  EXPECT_TRUE(near(math::lookRotation(vec3::right, vec3::zero) * vec3::forward, vec3::right));
}

TEST(FromToRotationTest, TurnsFromOntoTo) {
  // For opposite vectors the cross product is zero and gives no axis, so one has to be chosen. The
  // test accepts whichever it is, as long as the vector lands on its target.
  const Vec3 cases[][2] = {{vec3::forward, vec3::right},
                           {vec3::up, {1, 1, 1}},
                           {vec3::forward, vec3::back},  // opposite: any half-turn
                           {vec3::up, vec3::down},
                           {vec3::right, vec3::right}};
  for (const auto& c : cases) {
    const Quat q = math::fromToRotation(c[0], c[1]);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    // Only the direction counts: (1, 1, 1) is not of unit length, so the turned vector is compared
    // with its normalised form.
    EXPECT_TRUE(near(q * c[0], math::normalized(c[1])));
  }
  EXPECT_TRUE(sameRotation(math::fromToRotation(vec3::zero, vec3::up), kIdentity, 0));
}

TEST(QuatAngleTest, IsTheTurnBetweenRotationsInDegrees) {
  struct Case {
    Quat a, b;
    float degrees;
  };
  const Quat q = math::euler(10, 20, 30);
  // The angle stays between 0 and 180, so a turn of 270 counts as 90 the other way. For the 0.01
  // degree case the quaternion dot product is about 1 - 4e-9, which rounds to 1 in float, so an
  // arc cosine of it would return 0 and miss the tolerance.
  const Case cases[] = {
      {kIdentity, kIdentity, 0},
      {q, q, 0},
      {q, -q, 0},  // same rotation, opposite sign
      {kIdentity, math::euler(0, 90, 0), 90},
      {kIdentity, math::euler(0, 180, 0), 180},
      {kIdentity, math::euler(0, 270, 0), 90},  // the short way
      {math::euler(0, 10, 0), math::euler(0, 40, 0), 30},
      {q, q * math::angleAxis(0.01f, vec3::right), 0.01f},  // small angles stay accurate
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(math::angle(c.a, c.b), c.degrees, 1e-3f);
    // Swapping the arguments must not change the result, since the angle carries no sign.
    EXPECT_NEAR(math::angle(c.b, c.a), c.degrees, 1e-3f);
  }
}

TEST(QuatSlerpTest, HitsEndpointsAndClamps) {
  const Quat a = math::euler(0, 0, 0);
  const Quat b = math::euler(0, 90, 0);
  EXPECT_TRUE(sameRotation(math::slerp(a, b, 0), a, 1e-3f));
  EXPECT_TRUE(sameRotation(math::slerp(a, b, 1), b, 1e-3f));
  EXPECT_TRUE(sameRotation(math::slerp(a, b, 0.5f), math::euler(0, 45, 0), 1e-3f));
  EXPECT_TRUE(sameRotation(math::slerp(a, b, -1), a, 1e-3f));
  EXPECT_TRUE(sameRotation(math::slerp(a, b, 2), b, 1e-3f));
  // Without clamping, t = 2 carries on along the same arc and doubles the 90 degrees to 180.
  EXPECT_TRUE(sameRotation(math::slerpUnclamped(a, b, 2), math::euler(0, 180, 0), 1e-2f));
  EXPECT_TRUE(sameRotation(math::lerp(a, b, 2), b, 1e-3f));
  // Halfway between these two, a plain blend of the components has a length of only about 0.92, so
  // the result must be normalised.
  EXPECT_NEAR(glm::length(math::lerp(a, b, 0.5f)), 1.0f, 1e-5f);
}

TEST(QuatSlerpTest, TakesTheShortWay) {
  const Quat a = math::euler(0, 10, 0);
  const Quat b = math::euler(0, 350, 0);  // 20 degrees away, stored on the far hemisphere
  // The midpoint of the short arc between 10 and 350 is 0, while the long way round would give
  // 180.
  EXPECT_TRUE(sameRotation(math::slerp(a, b, 0.5f), kIdentity, 1e-3f));
  EXPECT_TRUE(sameRotation(math::lerp(a, b, 0.5f), kIdentity, 1e-3f));
  // Close rotations take the linear path and must stay unit length.
  const Quat c = a * math::angleAxis(3, vec3::up);
  // The rotations are only 3 degrees apart, where the sine that slerp divides by gets small.
  EXPECT_NEAR(glm::length(math::slerp(a, c, 0.3f)), 1.0f, 1e-6f);
}

TEST(QuatRotateTowardsTest, StepsByAtMostTheGivenAngle) {
  const Quat from = kIdentity;
  const Quat to = math::euler(0, 90, 0);
  EXPECT_TRUE(sameRotation(math::rotateTowards(from, to, 30), math::euler(0, 30, 0), 1e-3f));
  // A step larger than the remaining 90 degrees stops at the target and does not overshoot.
  EXPECT_TRUE(sameRotation(math::rotateTowards(from, to, 200), to, 1e-3f));
  // With no angle left, the fraction of the way to go would be a division by zero, so this case
  // needs an answer of its own.
  EXPECT_TRUE(sameRotation(math::rotateTowards(to, to, 5), to, 1e-3f));
}

TEST(AngleAxisTest, IsRightHandedInDegreesAndSafeOnZeroAxis) {
  EXPECT_TRUE(near(math::angleAxis(90, vec3::up) * vec3::forward, vec3::right));
  // The length of the axis must not influence the turn, so (0, 7, 0) acts like the unit axis.
  EXPECT_TRUE(near(math::angleAxis(90, {0, 7, 0}) * vec3::forward, vec3::right));
  // A zero axis cannot be normalised, so it means no turn at all.
  EXPECT_TRUE(sameRotation(math::angleAxis(90, vec3::zero), kIdentity, 0));
  EXPECT_TRUE(sameRotation(math::inverse(math::euler(10, 20, 30)) * math::euler(10, 20, 30),
                           kIdentity, 1e-3f));
}

}  // namespace
}  // namespace zf
