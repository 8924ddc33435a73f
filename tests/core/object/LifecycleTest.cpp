/*
 * Records each lifecycle callback as text and compares the order with the expected list. Creating
 * an active object runs create and enable at once, while start waits for the next frame. Tests
 * therefore read the shared list after each stage, and each read empties it, so a list holds only
 * what happened since the last one. Frame lengths matter: a physics step takes 0.02 s of scaled
 * time, so a 0.01 s frame has a fixed update only when it completes a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/object/Reflection.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// Shared by all recorders, so the order across objects is kept too. SetUp clears it because a
// global outlives a single test.
std::vector<std::string> gCalls;

class Recorder : public Behaviour {
  ZF_COMPONENT(Recorder, Behaviour)
 public:
  // Can be set after make() returns, since onStart does not run before the next frame.
  bool startRoutineOnStart = false;
  void note(const std::string& what) { gCalls.push_back(object().name + ":" + what); }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override {
    note("start");
    if (startRoutineOnStart) startRoutine(Waiter());
  }
  void onFixedUpdate() override { note("fixed"); }
  void onUpdate() override { note("update"); }
  void onLateUpdate() override { note("late"); }
  void onGui() override { note("gui"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  // The part before co_await runs inside startRoutine, so "routine-begin" comes right after
  // "start". The rest runs in the next frame, between update and late update.
  Routine Waiter() {
    note("routine-begin");
    co_await nextFrame();
    note("routine-resume");
  }
};

class LifecycleTest : public test::TestWorld {
 protected:
  void SetUp() override { gCalls.clear(); }
  Recorder& make(const std::string& name, Transform* parent = nullptr) {
    return world.createObject(name, parent).addComponent<Recorder>();
  }
  std::vector<std::string> take() {
    auto out = gCalls;
    gCalls.clear();
    return out;
  }
};

TEST_F(LifecycleTest, OneFrameRunsTheCallbacksInOrder) {
  make("a").startRoutineOnStart = true;
  EXPECT_EQ(take(), (std::vector<std::string>{"a:create", "a:enable"}));
  // 0.02 s frames make exactly one physics step each.
  frame(0.02);
  EXPECT_EQ(take(), (std::vector<std::string>{"a:start", "a:routine-begin", "a:fixed", "a:update",
                                              "a:late", "a:gui"}));
  frame(0.02);
  EXPECT_EQ(take(), (std::vector<std::string>{"a:fixed", "a:update", "a:routine-resume", "a:late",
                                              "a:gui"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
  make("a");
  frame(0.02);
  // Drops the create, enable and start calls, so each case counts only its own frames.
  take();
  struct Case {
    double dt;
    float scale;
    int frames;
    int steps;
  };
  // Steps are frames x dt x scale / 0.02: 60 / 60 s gives 50, 4 x 0.05 gives 10, scale 0 gives
  // none, and 10 x 0.02 x 0.5 gives 5. Each case ends on a whole step and leaves no remainder to
  // the next.
  for (const Case c : {Case{1.0 / 60, 1, 60, 50}, Case{0.05, 1, 4, 10}, Case{0.02, 0, 10, 0},
                       Case{0.02, 0.5f, 10, 5}}) {
    world.clock().setTimeScale(c.scale);
    frames(c.frames, c.dt);
    const auto calls = take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:fixed"), c.steps)
        << "dt " << c.dt << " scale " << c.scale;
    // Updates follow the frames and not the scaled time, so they go on at scale 0.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:update"), c.frames);
  }
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoTicksAndStartsWhenEnabled) {
  auto& a = make("a");
  a.setEnabled(false);
  EXPECT_EQ(take(), (std::vector<std::string>{"a:create", "a:enable", "a:disable"}));
  // These two frames use up one physics step while the behaviour is off. The next 0.01 s does not
  // fill another, which is why "a:fixed" is missing from the last list.
  frames(2, 0.01);
  EXPECT_TRUE(take().empty());
  a.setEnabled(true);
  frame(0.01);
  EXPECT_EQ(take(),
            (std::vector<std::string>{"a:enable", "a:start", "a:update", "a:late", "a:gui"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
  auto& parent = world.createObject("p");
  // Create is put off along with enable while any parent is inactive, and both run inside the
  // setActive(true) call below.
  parent.setActive(false);
  make("child", &parent.transform());
  EXPECT_TRUE(take().empty());
  frame(0.01);
  EXPECT_TRUE(take().empty());
  parent.setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"child:create", "child:enable"}));
  parent.setActive(false);
  EXPECT_EQ(take(), (std::vector<std::string>{"child:disable"}));
  EXPECT_FALSE(world.find("p/child"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  class Spawner : public Behaviour {
    ZF_COMPONENT(Spawner, Behaviour)
   public:
    void onUpdate() override {
      if (spawned) return;
      // Set so that later updates add no second recorder.
      spawned = true;
      object().addComponent<Recorder>();
    }
    bool spawned = false;
  };
  world.createObject("s").addComponent<Spawner>();
  frame(0.01);
  EXPECT_EQ(take(), (std::vector<std::string>{"s:create", "s:enable"}));
  // Start waits for this frame. Together with the previous one it makes 0.02 s, hence the single
  // "s:fixed".
  frame(0.01);
  EXPECT_EQ(take(),
            (std::vector<std::string>{"s:start", "s:fixed", "s:update", "s:late", "s:gui"}));
}

TEST_F(LifecycleTest, HeldConstructionRunsLifecycleOnRelease) {
  world.hold();
  auto& root = world.createObject("root");
  root.addComponent<Recorder>();
  make("kid", &root.transform());
  auto& off = world.createObject("off", &root.transform());
  off.setActive(false);
  off.addComponent<Recorder>();
  EXPECT_TRUE(take().empty());
  // Runs what was held back, parent before child, with create and enable of one object together.
  // The inactive "off" gets neither.
  world.release();
  EXPECT_EQ(take(),
            (std::vector<std::string>{"root:create", "root:enable", "kid:create", "kid:enable"}));
}

}  // namespace
}  // namespace zf
