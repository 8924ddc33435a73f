/*
 * Runs routines and delayed calls in a test world whose frames last 1/60 s, and checks in which
 * frame each one goes on and what ends it. startRoutine runs a body up to its first wait at once;
 * the rest follows as frames pass. Runner's routines leave markers around their waits, so the list
 * of steps shows both progress and order. Waits and delayed calls follow scaled time, so a time
 * scale of 0 freezes them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/object/Reflection.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class Runner : public Behaviour {
  ZF_COMPONENT(Runner, Behaviour)
 public:
  std::vector<std::string> steps;
  // Clock time at the end of each Wait, in the order the waits ended.
  std::vector<float> times;

  Routine Wait(double s) {
    steps.push_back("begin");
    co_await seconds(s);
    steps.push_back("end");
    times.push_back(world().clock().time());
  }
  Routine Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back("tick" + std::to_string(i));
      co_await nextFrame();
    }
  }
  Routine Throws() {
    steps.push_back("before");
    co_await nextFrame();
    throw std::runtime_error("boom");
  }
  Routine Child() {
    steps.push_back("child-begin");
    co_await seconds(0.1);
    steps.push_back("child-end");
  }
  // The child starts inside the parent's await, and the parent goes on in the same frame in which
  // the child ends.
  Routine Parent() {
    steps.push_back("parent-begin");
    co_await Child();
    steps.push_back("parent-end");
  }
  // Writes to `out`, which outlives the runner.
  Routine DestroysSelf(std::vector<std::string>* out) {
    co_await nextFrame();
    world().destroy(object());
    out->push_back("after-destroy");  // runs to the next wait, then stops
    co_await nextFrame();
    out->push_back("never");
  }
};

class RoutineTest : public test::TestWorld {
 protected:
  Runner& runner = world.createObject("r").addComponent<Runner>();
};

// The first frame moves the clock to 1/60, so a wait of 1 s is due at 61/60. After 59 more frames
// the clock is at 60/60, one frame short, and the next one ends the wait.
TEST_F(RoutineTest, WaitEndsInTheFrameItsTimeIsReached) {
  frame();
  runner.startRoutine(runner.Wait(1.0));
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin"}));
  frames(59);
  EXPECT_EQ(runner.steps.size(), 1u);
  frame();
  ASSERT_EQ(runner.steps.size(), 2u);
  EXPECT_NEAR(runner.times[0], 61.0 / 60.0, 1e-5);
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, ZeroWaitAndNextFrameResumeInTheFollowingFrame) {
  runner.startRoutine(runner.Wait(0));
  runner.startRoutine(runner.Ticks(2));
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin", "tick0"}));
  frame();
  // Wait was started first, yet tick1 comes before end: routines waiting for the next frame resume
  // ahead of those whose time is up.
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin", "tick0", "tick1", "end"}));
}

TEST_F(RoutineTest, PausedWaitNeverEndsAndResumesWithTheTimeItHadLeft) {
  runner.startRoutine(runner.Wait(1.0));
  frames(30);  // half a second gone
  world.clock().setTimeScale(0);
  frames(600);
  EXPECT_EQ(runner.steps.size(), 1u);
  world.clock().setTimeScale(1);
  // 30 frames ran before the pause, so 30 of the 60 are left: 29 must not be enough, and the one
  // after them ends the wait.
  frames(29);
  EXPECT_EQ(runner.steps.size(), 1u);
  frame();
  EXPECT_EQ(runner.steps.size(), 2u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  runner.startRoutine(runner.Ticks(100));
  frames(2);
  runner.setEnabled(false);
  frames(2);
  // tick0 at the start plus one tick for each of four frames, two of them with the component
  // disabled.
  EXPECT_EQ(runner.steps.size(), 5u);
  runner.setEnabled(true);
  runner.object().setActive(false);
  frames(3);
  EXPECT_EQ(runner.steps.size(), 5u);
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
  runner.object().setActive(true);
  frames(3);
  EXPECT_EQ(runner.steps.size(), 5u);  // not restarted
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
  runner.object().setActive(false);
  // An id of 0 means that no routine was started. The body does not run even to its first wait, so
  // steps stays empty.
  EXPECT_EQ(runner.startRoutine(runner.Ticks(3)), 0u);
  EXPECT_TRUE(runner.steps.empty());
  EXPECT_TRUE(log.contains("inactive"));
}

// The throw comes in the first frame, when Throws is resumed; the other routine still gets its
// ticks, and the error is logged once.
TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  runner.startRoutine(runner.Throws());
  runner.startRoutine(runner.Ticks(3));
  frames(3);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"before", "tick0", "tick1", "tick2"}));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("boom"), std::string::npos);
}

TEST_F(RoutineTest, AwaitingAChildRoutineGoesOnWhenItEnds) {
  runner.startRoutine(runner.Parent());
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"parent-begin", "child-begin"}));
  // The child's 0.1 s are 6 frames, so nothing moves after 5, and the sixth adds both endings.
  frames(5);
  EXPECT_EQ(runner.steps.size(), 2u);
  frame();
  EXPECT_EQ(runner.steps,
            (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, StopByIdAndStopAll) {
  const RoutineId id = runner.startRoutine(runner.Ticks(100));
  runner.startRoutine(runner.Parent());
  EXPECT_TRUE(world.scheduler().running(id));
  runner.stopRoutine(id);
  EXPECT_FALSE(world.scheduler().running(id));
  // Parent is waiting inside Child here, and stopping it must drop the child as well: the 10
  // frames that follow are longer than the child's 0.1 s, yet child-end does not appear.
  runner.stopAllRoutines();
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
  frames(10);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"tick0", "parent-begin", "child-begin"}));
}

TEST_F(RoutineTest, DestroyingOwnObjectFromARoutineStopsItAtItsNextWait) {
  std::vector<std::string> steps;
  runner.startRoutine(runner.DestroysSelf(&steps));
  Ref<Runner> ref = runner;
  frames(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"after-destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

// One wait of 0.5 s, or 30 frames, among a thousand long ones must end on time without disturbing
// the others.
TEST_F(RoutineTest, ManyIdleWaitersLeaveTheDueOnesExact) {
  for (int i = 0; i < 1000; ++i)
    runner.startRoutine(runner.Wait(1000.0));
  runner.startRoutine(runner.Wait(0.5));
  frames(30);
  EXPECT_EQ(std::count(runner.steps.begin(), runner.steps.end(), "end"), 1);
  EXPECT_EQ(world.scheduler().routineCount(), 1000u);
}

// Counts its calls, so a test can tell a call that ran too often from one that did not run.
class Caller : public Behaviour {
  ZF_COMPONENT(Caller, Behaviour)
 public:
  int once = 0, repeated = 0;
  void Once() { ++once; }
  void Repeat() { ++repeated; }
};

class DelayedCallTest : public test::TestWorld {
 protected:
  Caller& caller = world.createObject("c").addComponent<Caller>();
};

// The single call is due at 0.5 s, the 30th frame. The repeating one first runs at 1.0 and then
// every 0.25 s, so it has run at 1.0, 1.25 and 1.5 when the count is 3. The 100 paused frames add
// nothing.
TEST_F(DelayedCallTest, DelayedAndRepeatingCallsRunOnScaledTime) {
  caller.invoke(&Caller::Once, 0.5f);
  caller.invokeRepeating(&Caller::Repeat, 1.0f, 0.25f);
  EXPECT_TRUE(caller.isInvoking(&Caller::Once));
  frames(29);
  EXPECT_EQ(caller.once, 0);
  frame();
  EXPECT_EQ(caller.once, 1);
  EXPECT_FALSE(caller.isInvoking(&Caller::Once));
  frames(30);  // t = 1.0
  EXPECT_EQ(caller.repeated, 1);
  world.clock().setTimeScale(0);
  frames(100);
  EXPECT_EQ(caller.repeated, 1);
  world.clock().setTimeScale(1);
  frames(30);  // t = 1.5
  EXPECT_EQ(caller.repeated, 3);
  caller.cancelInvoke(&Caller::Repeat);
  frames(60);
  EXPECT_EQ(caller.repeated, 3);
}

TEST_F(DelayedCallTest, CallsSurviveDeactivationButNotDestruction) {
  caller.invoke(&Caller::Once, 0.1f);
  caller.object().setActive(false);
  // The call is due after 6 frames, all of them spent inactive; a routine would have been stopped
  // by the deactivation.
  frames(10);
  EXPECT_EQ(caller.once, 1);
  caller.invokeRepeating(&Caller::Repeat, 0.1f, 0.1f);
  world.destroy(caller.object());
  frames(20);
  EXPECT_FALSE(world.scheduler().invoking(&caller));
}

}  // namespace
}  // namespace zf
