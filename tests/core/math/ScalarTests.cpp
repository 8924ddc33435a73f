/*
 * Checks the scalar math helpers against worked values: angle differences, wrapping, bounded
 * steps, interpolation and damped approach. The plain helpers get one call per expectation, or a
 * table of cases run through one loop. Damping only shows its behaviour over many steps, so those
 * tests feed value and velocity back into the next call. A shared helper runs that loop for some
 * of them and reports the end state, the largest step and whether the target was passed.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/math/Math.h"

namespace zf {
namespace {

// The difference is wrapped into the range above -180 up to and including 180. From 350 to 10 the
// plain difference is -340, and adding a full turn gives 20. Turns beyond a full circle drop out:
// 0 to 540 is 180.
TEST(DeltaAngleTest, IsTheShortestSignedTurn) {
  struct Case {
    float current, target, delta;
  };
  const Case cases[] = {
      {350, 10, 20},  {10, 350, -20},      {0, 180, 180},
      {180, 0, 180},  // 180 is +180, never -180
      {0, -180, 180}, {0, 90, 90},         {90, 0, -90},
      {0, 0, 0},      {720, 10, 10},       {-10, 10, 20},
      {0, 540, 180},  {0, 179.5f, 179.5f}, {0, 180.5f, -179.5f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(math::deltaAngle(c.current, c.target), c.delta)
        << c.current << " -> " << c.target;
  }
}

TEST(RepeatTest, StaysInZeroToLength) {
  EXPECT_FLOAT_EQ(math::repeat(370, 360), 10);
  EXPECT_FLOAT_EQ(math::repeat(-10, 360), 350);
  // The upper end is exclusive, so the length itself wraps to 0.
  EXPECT_FLOAT_EQ(math::repeat(360, 360), 0);
  // Just below zero rounds onto `length`, which is outside the range.
  const float r = math::repeat(-1e-9f, 360);
  // Floats near 360 are about 3e-5 apart, so 360 - 1e-9 cannot be told from 360. Either end of the
  // range is a fair answer, hence bounds and not a value.
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 360.0f);
  // The value runs up to the length and back with a period of twice the length, here 4. 3 is one
  // past the top and comes back to 1, 5 wraps to 1, and -1 wraps to 3 and so gives 1.
  EXPECT_FLOAT_EQ(math::pingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(math::pingPong(5, 2), 1);
  EXPECT_FLOAT_EQ(math::pingPong(-1, 2), 1);
}

TEST(MoveTowardsTest, StepsWithoutOvershooting) {
  EXPECT_FLOAT_EQ(math::moveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(math::moveTowards(10, 0, 3), 7);
  // Only 1 is left and the step is 3, so the result is the target, from below and from above
  // alike.
  EXPECT_FLOAT_EQ(math::moveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(math::moveTowards(11, 10, 3), 10);
  EXPECT_FLOAT_EQ(math::moveTowards(10, 10, 3), 10);

  // Across the wrap: 350 -> 10 goes up through 360.
  EXPECT_FLOAT_EQ(math::moveTowardsAngle(350, 10, 5), 355);
  // The short way from 10 to 350 is -20, so the step goes down.
  EXPECT_FLOAT_EQ(math::moveTowardsAngle(10, 350, 5), 5);
  // The turn of 20 fits in the step of 30. The result is the target as it was given, 10, and not
  // the equivalent 370.
  EXPECT_FLOAT_EQ(math::moveTowardsAngle(350, 10, 30), 10);

  const Vec3 v = math::moveTowards(vec3::zero, {10, 0, 0}, 4);
  EXPECT_FLOAT_EQ(v.x, 4);
  EXPECT_EQ(math::moveTowards({9, 0, 0}, {10, 0, 0}, 4), Vec3(10, 0, 0));
}

TEST(ScalarHelpersTest, EdgeValues) {
  // Zero counts as positive, and so does negative zero, which compares equal to it.
  EXPECT_EQ(math::sign(0), 1);
  EXPECT_EQ(math::sign(-0.0f), 1);
  EXPECT_EQ(math::sign(-2), -1);
  EXPECT_FLOAT_EQ(math::lerp(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(math::lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(math::lerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_FLOAT_EQ(math::inverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(math::inverseLerp(2, 4, 9), 1);
  // With equal ends the ratio would be 0 / 0; the expected answer is 0.
  EXPECT_FLOAT_EQ(math::inverseLerp(3, 3, 3), 0);
  // Half of the 20 degree turn is added to 350, and the sum is not wrapped back to 0.
  EXPECT_FLOAT_EQ(math::lerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(math::smoothStep(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(math::smoothStep(0, 10, 2), 10);
  EXPECT_EQ(math::clamp(5, 0, 3), 3);
  EXPECT_TRUE(math::approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(math::approximately(1.0f, 1.001f));
}

// Many fixed steps of the damped approach; records whether it ever passed the target.
struct DampRun {
  float value;
  // Handed by reference to each smoothDamp call, so the speed carries over from one step to the
  // next.
  float velocity = 0;
  bool overshot = false;
  float maxStep = 0;
};

DampRun damp(float from, float to, float smoothTime, float dt, int steps,
             float maxSpeed = math::kInfinity) {
  DampRun run{from};
  for (int i = 0; i < steps; ++i) {
    const float before = run.value;
    run.value = math::smoothDamp(run.value, to, run.velocity, smoothTime, dt, maxSpeed);
    run.maxStep = std::max(run.maxStep, std::fabs(run.value - before));
    // Which side counts as past depends on where the run began. Landing exactly on the target is
    // not an overshoot, and once set the flag stays set.
    if ((from < to && run.value > to) || (from > to && run.value < to)) run.overshot = true;
  }
  return run;
}

TEST(SmoothDampTest, ConvergesFromBothSidesWithoutOvershoot) {
  struct Case {
    float from, to, smoothTime, dt;
  };
  const Case cases[] = {
      {0, 10, 0.3f, 1 / 60.0f}, {10, 0, 0.3f, 1 / 60.0f}, {-5, 5, 0.1f, 0.05f},
      {5, -5, 1.0f, 0.02f},     {0, 1, 0.01f, 0.1f},  // step far longer than the smoothing time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " over " << c.smoothTime);
    // Even the slowest case, 5 to -5, gets 2000 * 0.02 = 40 seconds, forty times its smoothing
    // time.
    const DampRun run = damp(c.from, c.to, c.smoothTime, c.dt, 2000);
    EXPECT_FALSE(run.overshot);
    EXPECT_NEAR(run.value, c.to, 1e-3f);
    EXPECT_NEAR(run.velocity, 0, 1e-2f);
  }
}

TEST(SmoothDampTest, StopsOnTheTargetWhenArrivingFast) {
  // Incoming speed far above what the damping can absorb in one step.
  struct Case {
    float from, to, velocity;
  };
  // At 100 per second, one step of 1/30 second would cover about 3.3, far past the target at
  // distance 1.
  const Case cases[] = {{0, 1, 100}, {1, 0, -100}};
  for (const auto& c : cases) {
    float velocity = c.velocity;
    const float v = math::smoothDamp(c.from, c.to, velocity, 0.3f, 1 / 30.0f);
    EXPECT_EQ(v, c.to);
    EXPECT_EQ(velocity, 0);
  }
}

TEST(SmoothDampTest, MovesMonotonicallyTowardsTheTarget) {
  float v = 0, velocity = 0;
  for (int i = 0; i < 100; ++i) {
    const float next = math::smoothDamp(v, 10, velocity, 0.5f, 1 / 60.0f);
    ASSERT_GE(next, v);
    v = next;
  }
  EXPECT_GT(v, 5);  // about three smoothing times: most of the way
}

TEST(SmoothDampTest, MaxSpeedCapsTheStep) {
  const float dt = 1 / 60.0f, maxSpeed = 2;
  const DampRun run = damp(0, 100, 0.2f, dt, 60, maxSpeed);
  EXPECT_FALSE(run.overshot);
  EXPECT_LE(run.maxStep, maxSpeed * dt * 1.01f);
  // 60 steps of 1/60 last one second, so a cap of 2 per second allows 2 units. The lower bound
  // leaves room for the start from rest.
  EXPECT_GT(run.value, 1.5f);  // still moving at about the cap
  EXPECT_LT(run.value, 2.01f);
}

TEST(SmoothDampTest, ZeroStepChangesNothing) {
  float velocity = 3;
  // A velocity worked out as distance over time would be 0 / 0 here, so the old one has to
  // survive.
  EXPECT_FLOAT_EQ(math::smoothDamp(1, 1, velocity, 0.3f, 0), 1);
  EXPECT_FLOAT_EQ(velocity, 3);
  EXPECT_FALSE(std::isnan(velocity));
}

TEST(SmoothDampTest, AngleTakesTheShortWay) {
  float a = 350, velocity = 0;
  for (int i = 0; i < 600; ++i)
    a = math::smoothDampAngle(a, 10, velocity, 0.2f, 1 / 60.0f);
  // The angle is not wrapped and ends near 370, so it is compared through deltaAngle.
  EXPECT_NEAR(math::deltaAngle(a, 10), 0, 1e-2f);
  EXPECT_GT(a, 350);  // went up through 360, not down through 180
}

}  // namespace
}  // namespace zf
