// A course of a time-trial start stage (two minions and a boss), a hidden second stage (one
// minion and a boss) and a hidden end switch, walked through by a player moved by hand.
#include <gtest/gtest.h>

#include <vector>

#include "LevelWorld.h"
#include "core/kit/KitNames.h"
#include "core/render/MeshRenderer.h"
#include "level/InteractiveSwitch.h"

namespace zf::test {
namespace {

using State = InteractiveSwitch::State;

// Builds whole courses out of real switches and dummies and drives them in the way a match would,
// by moving the player's body and damaging targets. Results are read after a step, since switches
// react to contacts and deaths as frames run.
class InteractiveSwitchTest : public LevelWorld {
 protected:
  struct Course {
    InteractiveSwitch* start = nullptr;
    InteractiveSwitch* stage2 = nullptr;
    InteractiveSwitch* end = nullptr;
    std::vector<TargetDummy*> first, second;  // the boss last
  };

  TargetDummy& dummy(const std::string& name, bool boss) {
    SceneObject& o = world.createObject(name);
    // The dummies stand at z = 40, well away from the switches at z = 0 and from the player's
    // resting place at z = -50, so they never get in the way of a contact.
    o.transform().setPosition({0, 0, 40});
    auto& d = o.addComponent<TargetDummy>();
    d.boss = boss;
    d.fallTime = 0;
    return d;
  }

  // The course's switches stand 5 units apart along x from `x`.
  Course course(float x = 0, int firstMinions = 2) {
    Course c;
    // Creation is held back until release(), because the switches look at fields such as
    // startVisible, targets and nextStage when they are created. Anything set after the release
    // would come too late for that.
    world.hold();
    for (int i = 0; i < firstMinions; ++i)
      c.first.push_back(&dummy("Minion" + std::to_string(i), false));
    // The boss goes in last, so with two minions it is first[2]; with none it is first[0].
    c.first.push_back(&dummy("Boss1", true));
    c.second = {&dummy("Minion9", false), &dummy("Boss2", true)};
    c.start = &volumeObject("Start", {x, 0, 0}).addComponent<InteractiveSwitch>();
    c.stage2 = &volumeObject("Stage2", {x + 5, 0, 0}).addComponent<InteractiveSwitch>();
    c.end = &volumeObject("End", {x + 10, 0, 0}).addComponent<InteractiveSwitch>();
    c.start->startVisible = true;
    c.start->timeTrial = true;
    c.start->activateSound = Asset<AudioClip>("switchActivate", engine.assets());
    for (TargetDummy* d : c.first)
      c.start->targets.emplace_back(d);
    for (TargetDummy* d : c.second)
      c.stage2->targets.emplace_back(d);
    c.start->nextStage = c.stage2;
    c.stage2->nextStage = c.end;
    c.end->levelEnd = true;
    world.release();
    return c;
  }

  // Reads the collider as the measure of visibility and at the same time checks that the renderer
  // agrees, so each use also catches a switch that can be seen but not touched, or the reverse.
  static bool visible(const InteractiveSwitch& s) {
    const bool trigger = s.getComponent<BoxCollider>()->enabled();
    EXPECT_EQ(trigger, s.getComponent<MeshRenderer>()->enabled()) << "shown and hidden together";
    return trigger;
  }

  // Takes two frames, one inside the switch and one away from it. Leaving again matters: a player
  // left standing there would still be in contact when later steps run.
  void touch(const InteractiveSwitch& s) {
    movePlayer(s.transform().position() + Vec3{0, 0.1f, 0});
    movePlayer(kAway);
  }

  // Damages just the minions or just the boss. The two need separate calls with a step between
  // them, because the boss lies dead until a frame has seen the last minion fall.
  static void killAll(const std::vector<TargetDummy*>& dummies, bool boss) {
    for (TargetDummy* d : dummies)
      if (d->boss == boss) d->TakeDamage({}, {}, 1000);
  }
};

TEST_F(InteractiveSwitchTest, OnCreationFindsThePlayerAndTheClockAndShowsOnlyTheStartSwitch) {
  const Course c = course();
  for (InteractiveSwitch* s : {c.start, c.stage2, c.end}) {
    EXPECT_EQ(s->player.get(), player);
    EXPECT_EQ(s->timer.get(), clock);
  }
  EXPECT_TRUE(visible(*c.start));
  EXPECT_FALSE(visible(*c.stage2));
  EXPECT_FALSE(visible(*c.end));
  // A waiting stage and a finished one both read DISABLED, so the state alone does not tell them
  // apart; an end switch has END from the start.
  EXPECT_EQ(c.start->currentState, State::DISABLED);
  EXPECT_EQ(c.end->currentState, State::END);
}

TEST_F(InteractiveSwitchTest, TouchingAStageRaisesItsMinionsLaysItsBossDownAndHidesIt) {
  const Course c = course();
  // The minions are put down beforehand so that their rising is visible; dummies that were
  // standing anyway would prove nothing.
  killAll(c.first, false);  // lying before the stage starts
  step();
  movePlayer({0, 0.1f, 0});
  EXPECT_EQ(c.start->currentState, State::MINIONS);
  EXPECT_FALSE(visible(*c.start));
  EXPECT_FALSE(c.first[0]->dead);
  EXPECT_FALSE(c.first[1]->dead);
  EXPECT_TRUE(c.first[2]->dead);
  EXPECT_EQ(c.start->boss.get(), c.first[2]);
  EXPECT_TRUE(clock->running);
  const auto plays = audio.playsOf("switchActivate");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].position, (Vec3{0, 1, 0})) << "one unit above the switch";

  // Standing on in the hidden switch touches nothing more.
  step(10);
  EXPECT_EQ(audio.playsOf("switchActivate").size(), 1u);
}

TEST_F(InteractiveSwitchTest, TheBossRisesInTheFirstFrameInWhichEveryMinionIsDown) {
  const Course c = course();
  touch(*c.start);
  c.first[0]->TakeDamage({}, {}, 1000);
  step(5);
  EXPECT_EQ(c.start->currentState, State::MINIONS);
  // Five frames pass with one minion down and the count is still 1, so it is worked out afresh and
  // does not add up from frame to frame.
  EXPECT_EQ(c.start->minionsDead, 1);
  EXPECT_TRUE(c.first[2]->dead);

  c.first[1]->TakeDamage({}, {}, 1000);
  step();
  EXPECT_EQ(c.start->currentState, State::BOSS);
  EXPECT_FALSE(c.first[2]->dead);
  // Rising also refills the health, so the boss has to be beaten in full.
  EXPECT_FLOAT_EQ(c.first[2]->health, c.first[2]->maxHealth);
  EXPECT_FALSE(visible(*c.stage2));

  killAll(c.first, true);
  step();
  EXPECT_EQ(c.start->currentState, State::DISABLED);
  EXPECT_FALSE(visible(*c.start));
  EXPECT_TRUE(visible(*c.stage2));
}

TEST_F(InteractiveSwitchTest, AStageOfOnlyABossRaisesItAtOnce) {
  // With no minions the condition that all of them are down holds from the start, so the boss is
  // laid down and raised again within the two frames of the touch.
  const Course c = course(0, 0);
  touch(*c.start);
  EXPECT_EQ(c.start->currentState, State::BOSS);
  EXPECT_FALSE(c.first[0]->dead);
}

TEST_F(InteractiveSwitchTest, AHiddenSwitchCannotBeTouchedUntilThePreviousStageRevealsIt) {
  const Course c = course();
  touch(*c.stage2);
  touch(*c.end);
  EXPECT_EQ(c.stage2->currentState, State::DISABLED);
  EXPECT_FALSE(c.second[1]->dead) << "its boss was not laid down";
  EXPECT_FALSE(clock->running);
  EXPECT_TRUE(audio.plays().empty());

  touch(*c.start);
  killAll(c.first, false);
  step();
  killAll(c.first, true);
  step();
  ASSERT_TRUE(visible(*c.stage2));
  touch(*c.stage2);
  EXPECT_EQ(c.stage2->currentState, State::MINIONS);
  EXPECT_TRUE(c.second[1]->dead);
}

TEST_F(InteractiveSwitchTest, ATimeTrialSwitchTouchedWhileTheClockRunsLeavesItRunning) {
  const Course c = course();
  clock->StartClock();
  // 25 steps of 0.02 s put the clock at about 0.5 s. Had the touch restarted it, it would read no
  // more than a few hundredths.
  step(25);
  touch(*c.start);
  EXPECT_TRUE(clock->running);
  EXPECT_GT(clock->elapsed(), 0.5f) << "not restarted";
}

TEST_F(InteractiveSwitchTest, TheEndSwitchStopsTheClockAndTheBestTimeIsKeptOnlyWhenFirstOrBetter) {
  struct Case {
    const char* what;
    float storedBefore;  // 0: none
    bool kept;
  };
  // 1000 s is slower than any run here, and 0.01 s is less than a single frame and cannot be
  // beaten, so the outcome does not hang on the exact length of a run.
  const Case cases[] = {
      {"the first run", 0, true},
      {"a better run", 1000, true},
      {"a slower run", 0.01f, false},
  };
  float x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (k.storedBefore > 0)
      store.setFloat(kit::kBestTimeKey, k.storedBefore);
    else
      store.deleteKey(kit::kBestTimeKey);
    // Earlier courses stay in the world, so each case gets its own place: starts at x = 20, 40 and
    // 60, each course 10 units long, leave no two switches overlapping.
    const Course c = course(x += 20);
    touch(*c.start);
    killAll(c.first, false);
    step();
    killAll(c.first, true);
    step();
    touch(*c.stage2);
    killAll(c.second, false);
    step();
    killAll(c.second, true);
    step();
    ASSERT_TRUE(visible(*c.end));
    ASSERT_TRUE(clock->running);
    touch(*c.end);
    EXPECT_FALSE(clock->running);
    EXPECT_FALSE(visible(*c.end));
    // Read after the clock has stopped, so it is the very time that the end switch compared and
    // stored. A run takes about eight frames of 0.02 s, roughly 0.16 s.
    const float run = clock->elapsed();
    EXPECT_GT(run, 0.1f);
    EXPECT_FLOAT_EQ(store.getFloat(kit::kBestTimeKey), k.kept ? run : k.storedBefore);
  }
}

}  // namespace
}  // namespace zf::test
