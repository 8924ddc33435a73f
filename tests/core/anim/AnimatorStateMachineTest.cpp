/*
 * Runs one two-layer controller through its states, checking which state each layer reports after
 * a set number of frames. Tests set parameters or ask for a state with play or crossFade; the
 * request takes effect in the next frame, and getCurrentStateInfo, getNextStateInfo and
 * isInTransition then show the result. While a blend runs the current state is still the one being
 * left. Frames last 1/60 s, so the frame counts are chosen to fall just before or after a blend or
 * exit time.
 */
#include <gtest/gtest.h>

#include "AnimTest.h"

namespace zf {
namespace {

// Idle is named as the default although Walk comes first, while Upper names none and starts in its
// first state, Empty. No transition leads to Dance, so it is reached by request alone. Most states
// last 1 s, which makes their normalized time equal to seconds.
const char* kController = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Aim", "type": "bool"},
    {"name": "Ready", "type": "bool"},
    {"name": "Dead", "type": "bool"}
  ],
  "layers": [
    {"name": "Base", "default": "Idle",
     "anyState": [{"to": "Die", "when": ["Dead"], "blend": 0.1}],
     "states": [
      {"name": "Walk", "tag": "Move", "length": 1,
       "transitions": [{"to": "Idle", "when": ["Speed < 0.1"], "blend": 0.25}]},
      {"name": "Idle", "length": 1,
       "transitions": [{"to": "Walk", "when": ["Speed > 0.1"], "blend": 0.25},
                       {"to": "Wave", "when": ["Ready"], "exitTime": 0.5}]},
      {"name": "Wave", "length": 2},
      {"name": "Die", "length": 1, "loop": false}
    ]},
    {"name": "Upper", "weight": 0.5, "states": [
      {"name": "Empty", "length": 1, "transitions": [{"to": "Aim", "when": ["Aim"]}]},
      {"name": "Aim", "tag": "Aiming", "length": 1, "transitions": [{"to": "Empty", "when": ["!Aim"]}]},
      {"name": "Dance", "length": 4}
    ]}
  ]
})";

class AnimatorStateMachineTest : public test::AnimWorld {
 protected:
  // Built anew for each test, so parameters and states do not carry over between them.
  Animator& anim = animatorWith(kController);
  bool in(int layer, const char* state) const {
    return anim.getCurrentStateInfo(layer).isName(state);
  }
};

TEST_F(AnimatorStateMachineTest, ConditionsStartABlendThatEndsInTheNextState) {
  frame();
  anim.setFloat("Speed", 1);
  frame();
  EXPECT_TRUE(anim.isInTransition(0));
  EXPECT_TRUE(in(0, "Idle"));
  EXPECT_TRUE(anim.getNextStateInfo(0).isName("Walk"));
  // 14 frames are 0.233 s, just short of the 0.25 s blend; one more completes it. The frame that
  // started the transition does not count toward the blend.
  frames(14);  // 0.25 s of blending
  EXPECT_TRUE(anim.isInTransition(0));
  frame();
  EXPECT_FALSE(anim.isInTransition(0));
  EXPECT_TRUE(in(0, "Walk"));
  // With no transition running there is no next state, and its info has a hash of 0.
  EXPECT_EQ(anim.getNextStateInfo(0).shortNameHash, 0);
  // The next state played during the blend: its time carries on.
  EXPECT_NEAR(anim.getCurrentStateInfo(0).normalizedTime, 15.0f / 60, 1e-4f);
}

TEST_F(AnimatorStateMachineTest, AnExitTimeInALoopOnlyCountsAsItIsPassed) {
  frames(24);  // Idle at 0.4
  anim.setBool("Ready", true);
  frames(12);  // passes 0.5: leaves
  EXPECT_TRUE(in(0, "Wave"));

  // The request replaces Wave at the next advance and starts Idle from 0 again. Ready has to be
  // false before that, or the pass at 0.5 would lead straight back to Wave.
  anim.play("Idle");
  anim.setBool("Ready", false);
  frames(42);  // Idle at 0.7: its exit time went by while Ready was false
  anim.setBool("Ready", true);
  // The exit time comes round once per loop, at 0.5, 1.5 and so on. At 1.2 the condition is true
  // but the next pass is still ahead; 20 more frames reach 1.53 and cross it.
  frames(30);  // 1.2: not yet at the next pass
  EXPECT_TRUE(in(0, "Idle"));
  frames(20);  // 1.53
  EXPECT_TRUE(in(0, "Wave"));
}

TEST_F(AnimatorStateMachineTest, AnyStateTransitionsDoNotRestartTheStateTheyLeadTo) {
  frame();
  anim.setBool("Dead", true);
  frames(7);  // 0.1 s of blending
  ASSERT_TRUE(in(0, "Die"));
  // Dead stays true from here on, so the any-state condition holds in every frame. A restart would
  // drop the time back to 0, which the strict comparison in the loop would catch.
  float previous = anim.getCurrentStateInfo(0).normalizedTime;
  // A whole second takes Die past its 1 s length. It does not loop, yet its normalized time has to
  // keep growing beyond 1.
  for (int i = 0; i < 60; ++i) {
    frame();
    const AnimatorStateInfo info = anim.getCurrentStateInfo(0);
    EXPECT_TRUE(info.isName("Die"));
    EXPECT_GT(info.normalizedTime, previous) << i;
    previous = info.normalizedTime;
  }
  EXPECT_FALSE(anim.isInTransition(0));
}

TEST_F(AnimatorStateMachineTest, CurrentStateByNameAndTagPerLayer) {
  anim.setFloat("Speed", 1);
  anim.setBool("Aim", true);
  // Half a second, enough for Base to finish its 0.25 s blend into Walk and for Upper to reach
  // Aim.
  frames(30);
  struct Case {
    int layer;
    const char* name;
    bool isName;
    const char* tag;
    bool isTag;
  };
  // A name matches either bare or prefixed with its own layer, so "Upper.Walk" fails on layer 0.
  // Names and tags are separate, tags are case-sensitive, and the empty tag does not match a state
  // that has one.
  const Case cases[] = {
      {0, "Walk", true, "Move", true},     {0, "Base.Walk", true, "Aiming", false},
      {0, "Upper.Walk", false, "", false}, {0, "Aim", false, "Walk", false},
      {1, "Aim", true, "Aiming", true},    {1, "Upper.Aim", true, "Move", false},
      {1, "Walk", false, "aiming", false}, {1, "Base.Aim", false, "", false},
  };
  for (const Case& c : cases) {
    const AnimatorStateInfo info = anim.getCurrentStateInfo(c.layer);
    EXPECT_EQ(info.isName(c.name), c.isName) << c.layer << " " << c.name;
    EXPECT_EQ(info.isTag(c.tag), c.isTag) << c.layer << " " << c.tag;
  }
  // A state without a tag answers to the empty one.
  anim.setFloat("Speed", 0);
  // Long enough to blend back from Walk to Idle, which has no tag.
  frames(30);
  EXPECT_TRUE(anim.getCurrentStateInfo(0).isTag(""));
}

TEST_F(AnimatorStateMachineTest, ACrossFadeLandsInTheNamedState) {
  frame();
  anim.crossFade("Dance", 0.25f);  // found in layer 1; a quarter of Empty's 1 s
  frame();
  EXPECT_TRUE(anim.isInTransition(1));
  EXPECT_TRUE(anim.getNextStateInfo(1).isName("Dance"));
  EXPECT_TRUE(in(1, "Empty"));
  // A quarter of Empty's 1 s is 0.25 s, or 15 frames.
  frames(15);
  EXPECT_FALSE(anim.isInTransition(1));
  EXPECT_TRUE(in(1, "Dance"));
  EXPECT_TRUE(in(0, "Idle"));  // the other layer is left alone

  // A cross-fade cuts short a transition on its way.
  anim.setFloat("Speed", 1);
  frame();
  ASSERT_TRUE(anim.getNextStateInfo(0).isName("Walk"));
  // The fade is a tenth of Idle's 1 s, about 6 frames, so 8 complete it. Ready is false, so
  // nothing but this request could lead to Wave.
  anim.crossFade("Base.Wave", 0.1f, 0);
  frames(8);
  EXPECT_TRUE(in(0, "Wave"));
  EXPECT_FALSE(anim.isInTransition(0));
}

TEST_F(AnimatorStateMachineTest, AnUnknownStateIsRefusedWithAWarning) {
  frame();
  anim.crossFade("Dnce", 0.1f);
  // A given layer restricts the search to that layer, so a state that exists elsewhere is still
  // refused.
  anim.play("Dance", 0);  // in layer 1 only
  frame();
  // Refused requests leave both layers where they were.
  EXPECT_TRUE(in(0, "Idle"));
  EXPECT_TRUE(in(1, "Empty"));
  EXPECT_TRUE(log.contains("no state \"Dnce\""));
  EXPECT_TRUE(log.contains("no state \"Dance\" in layer 0"));
}

TEST_F(AnimatorStateMachineTest, PlaySwitchesAtTheNextAdvanceFromTheGivenTime) {
  frame();
  anim.play("Wave", 0, 0.5f);
  // The request is pending until the next frame; the old state is still reported.
  EXPECT_TRUE(in(0, "Idle"));
  frame();
  EXPECT_TRUE(in(0, "Wave"));
  // Wave lasts 2 s, so one frame of 1/60 s adds 1/120 of its length to the starting 0.5.
  EXPECT_NEAR(anim.getCurrentStateInfo(0).normalizedTime, 0.5f + 1.0f / 120, 1e-5f);
}

TEST_F(AnimatorStateMachineTest, ASwitchedOffOrPausedAnimatorStandsStill) {
  frames(6);
  const float t = anim.getCurrentStateInfo(0).normalizedTime;
  anim.setEnabled(false);
  // Would start a transition to Walk if the layers were still evaluated.
  anim.setFloat("Speed", 1);
  frames(30);
  // Exact equality, since no time at all may be added.
  EXPECT_EQ(anim.getCurrentStateInfo(0).normalizedTime, t);
  EXPECT_FALSE(anim.isInTransition(0));

  anim.setEnabled(true);
  // Put back before the animator runs again, or the paused frames could begin the transition to
  // Walk.
  anim.setFloat("Speed", 0);
  // The frames still run, but their time step is zero.
  world.clock().setTimeScale(0);
  frames(30);
  EXPECT_EQ(anim.getCurrentStateInfo(0).normalizedTime, t);
  world.clock().setTimeScale(1);

  anim.speed = 2;
  frame();
  // At double speed one frame adds 2/60 of a second to a 1 s state.
  EXPECT_NEAR(anim.getCurrentStateInfo(0).normalizedTime, t + 2.0f / 60, 1e-5f);
}

}  // namespace
}  // namespace zf
