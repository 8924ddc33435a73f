#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/object/Reflection.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

std::vector<std::string> gEvents;

// Stands in for physics, animation and drawing: records when the world calls it.
class RecordingSystem : public FrameSystem {
 public:
  void beginFrame(float) override { gEvents.push_back("begin frame"); }
  void physicsStep(float) override { gEvents.push_back("physics step"); }
  void animate(float) override { gEvents.push_back("animate"); }
  void render() override { gEvents.push_back("render"); }
  void endFrame() override { gEvents.push_back("end frame"); }
};

class Sequenced : public Behaviour {
  ZF_COMPONENT(Sequenced, Behaviour)
 public:
  SceneObject* victim = nullptr;  // destroyed in the second frame's update
  bool ticks = true;              // false: records only its disable and destroy
  int updates = 0;
  void note(const std::string& what) {
    if (ticks) gEvents.push_back(object().name + ": " + what);
  }
  void onStart() override {
    note("start");
    if (!ticks) return;
    startRoutine(Waiter());
    invoke(&Sequenced::delayed, 0.01f);  // due in the second frame
  }
  void onFixedUpdate() override { note("fixed update"); }
  void onUpdate() override {
    note("update");
    if (++updates == 2 && victim) {
      world().destroy(*victim);
      world().atEndOfFrame([] { gEvents.push_back("end-of-frame action"); });
    }
  }
  void onLateUpdate() override { note("late update"); }
  void onGui() override { note("gui"); }
  void onDisable() override { gEvents.push_back(object().name + ": disable"); }
  void onDestroy() override { gEvents.push_back(object().name + ": destroy"); }
  void delayed() { note("delayed call"); }
  Routine Waiter() {
    co_await nextFrame();
    note("routine");
  }
};

class FrameOrderTest : public test::TestWorld {
 protected:
  RecordingSystem system;
  void SetUp() override {
    gEvents.clear();
    world.addSystem(&system);
  }
  void TearDown() override { world.removeSystem(&system); }
};

TEST_F(FrameOrderTest, SystemsRoutinesCallsAndFreesFallBetweenTheCallbacksInOrder) {
  auto& victim = world.createObject("victim").addComponent<Sequenced>();
  victim.ticks = false;
  world.createObject("a").addComponent<Sequenced>().victim = &victim.object();
  gEvents.clear();
  // 0.02 s frames make exactly one physics step each.
  frames(2, 0.02);
  const std::vector<std::string> expected = {
      // first frame
      "begin frame", "a: start", "a: fixed update", "physics step", "a: update", "animate",
      "a: late update", "render", "a: gui", "end frame",
      // second frame: the routine and the delayed call after the updates, the frees last
      "begin frame", "a: fixed update", "physics step", "a: update", "a: routine",
      "a: delayed call", "animate", "a: late update", "render", "a: gui", "end frame",
      "victim: disable", "victim: destroy", "end-of-frame action"};
  EXPECT_EQ(gEvents, expected);
}

}  // namespace
}  // namespace zf
