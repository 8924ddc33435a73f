/*
 * Checks the Animator's parameters: reading and writing by name or hashed id, refusing wrong names
 * and types, damped floats, and triggers. A small controller with two states serves them all. Jump
 * leads from Idle to a half-second state that returns by itself, while no transition tests Other,
 * so the two show a trigger being used and one being kept.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "AnimTest.h"
#include "core/math/Math.h"

namespace zf {
namespace {

// The float, int and bool defaults differ from zero and false, so a default that was not read
// shows up.
const char* kController = R"({
  "parameters": [
    {"name": "Speed", "type": "float", "default": 0.25},
    {"name": "climber", "type": "int", "default": 3},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Jump", "type": "trigger"},
    {"name": "Other", "type": "trigger"}
  ],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "length": 1, "transitions": [{"to": "Jump", "when": ["Jump"]}]},
    {"name": "Jump", "length": 0.5, "loop": false, "transitions": [{"to": "Idle", "exitTime": 1}]}
  ]}]
})";

class AnimatorParameterTest : public test::AnimWorld {
 protected:
  Animator& anim = animatorWith(kController);
  const int speed = Animator::stringToHash("Speed");
};

TEST_F(AnimatorParameterTest, EachTypeByIdAndByName) {
  EXPECT_FLOAT_EQ(anim.getFloat("Speed"), 0.25f);
  EXPECT_EQ(anim.getInteger("climber"), 3);
  EXPECT_TRUE(anim.getBool("Grounded"));
  EXPECT_FALSE(anim.getBool("Jump"));

  anim.setFloat(speed, 1.5f);
  anim.setInteger("climber", -2);
  anim.setBool(Animator::stringToHash("Grounded"), false);
  anim.setTrigger("Other");
  EXPECT_FLOAT_EQ(anim.getFloat("Speed"), 1.5f);
  EXPECT_EQ(anim.getInteger(Animator::stringToHash("climber")), -2);
  EXPECT_FALSE(anim.getBool("Grounded"));
  EXPECT_TRUE(anim.getBool("Other"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimatorParameterTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
  for (int i = 0; i < 3; ++i) {
    anim.setFloat("Sped", 1);
    anim.setFloat("Grounded", 1);
    EXPECT_EQ(anim.getInteger("Speed"), 0);
  }
  // Nine wrong calls but three lines: each mistake is reported once, and using a known name with
  // the wrong type counts as a mistake of its own.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.contains("has no parameter \"Sped\""));
  EXPECT_TRUE(log.contains("parameter \"Grounded\" is bool, not float"));
  EXPECT_TRUE(log.contains("parameter \"Speed\" is float, not int"));
  EXPECT_TRUE(anim.getBool("Grounded"));
  EXPECT_FLOAT_EQ(anim.getFloat("Speed"), 0.25f);
}

// The damped set is the critically damped approach: with smoothing time T the gap to the target
// shrinks as (1 + wt) e^(-wt), w = 2 / T, starting at rest.
TEST_F(AnimatorParameterTest, DampedSetFloatApproachesItsTargetCriticallyDamped) {
  const float dampTime = 0.1f, dt = 1.0f / 60, target = 1.25f;
  anim.setFloat(speed, 0);
  // The test keeps a value and a velocity of its own and steps them alongside the Animator, which
  // must hold its velocity between calls to match.
  float expected = 0, velocity = 0, previous = 0;
  for (int step = 1; step <= 60; ++step) {
    anim.setFloat(speed, target, dampTime, dt);
    expected = math::smoothDamp(expected, target, velocity, dampTime, dt);
    const float got = anim.getFloat(speed);
    ASSERT_FLOAT_EQ(got, expected) << step;
    const float t = step * dt, w = 2 / dampTime;
    // At step 6, t is 0.1 and w is 20, so the gap is 1.25 * 3 * e^-2, about 0.51, and the value
    // about 0.74. The formula is matched only within 0.01, whereas smoothDamp must agree as a
    // float.
    EXPECT_NEAR(got, target - target * (1 + w * t) * std::exp(-w * t), 0.01f) << step;
    // Critically damped means rising all the way without passing the target.
    EXPECT_GE(got, previous);
    EXPECT_LE(got, target);
    previous = got;
  }
  EXPECT_NEAR(anim.getFloat(speed), target, 1e-3f);
}

TEST_F(AnimatorParameterTest, APlainSetStopsTheDampedApproach) {
  anim.setFloat(speed, 0);
  for (int i = 0; i < 5; ++i)
    anim.setFloat(speed, 1, 0.2f, 1.0f / 60);
  anim.setFloat(speed, 0.5f);
  anim.setFloat(speed, 1, 0.2f, 1.0f / 60);
  // The expected step starts at rest. Velocity left from the five damped calls would carry the
  // value further and fail the comparison.
  float velocity = 0;
  EXPECT_FLOAT_EQ(anim.getFloat(speed), math::smoothDamp(0.5f, 1, velocity, 0.2f, 1.0f / 60));
}

TEST_F(AnimatorParameterTest, ATriggerFiresItsTransitionOnceAndIsConsumed) {
  frame();
  anim.setTrigger("Jump");
  frame();
  EXPECT_TRUE(anim.getCurrentStateInfo(0).isName("Jump"));
  EXPECT_FALSE(anim.getBool("Jump"));
  // 35 frames are about 0.58 s, enough for the jump to run out and the exit at its end to be
  // taken.
  frames(35);  // the jump (0.5 s) is over
  EXPECT_TRUE(anim.getCurrentStateInfo(0).isName("Idle"));
  // A trigger that was still set would start another jump from Idle within this second.
  frames(60);
  EXPECT_TRUE(anim.getCurrentStateInfo(0).isName("Idle"));
}

TEST_F(AnimatorParameterTest, ATriggerNoTransitionTestsStaysSetUntilReset) {
  anim.setTrigger("Other");
  frames(10);
  EXPECT_TRUE(anim.getBool("Other"));
  anim.resetTrigger("Other");
  EXPECT_FALSE(anim.getBool("Other"));
}

TEST_F(AnimatorParameterTest, ATriggerSetDuringAOneShotWaitsForATransitionThatTestsIt) {
  frame();
  anim.setTrigger("Jump");
  frame();
  anim.setTrigger("Jump");  // the jump has no transition testing it: kept for Idle
  frames(20);
  // A third of a second in, the first jump is still playing and the second request must be
  // waiting.
  EXPECT_TRUE(anim.getBool("Jump"));
  frames(15);  // the jump ends after 30 frames and starts again from Idle
  const AnimatorStateInfo info = anim.getCurrentStateInfo(0);
  EXPECT_TRUE(info.isName("Jump"));
  // Tells the second jump from the first: the new one is only a few frames old, while the first
  // would be past its end by now.
  EXPECT_LT(info.normalizedTime, 0.5f);
  EXPECT_FALSE(anim.getBool("Jump"));
}

}  // namespace
}  // namespace zf
