#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/object/Reflection.h"
#include "core/render/RenderSystem.h"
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

// Each pass calls only the classes that override its callback: one that overrides none of
// them, one with the late tick only, one that inherits its update from a base class, and a
// drawing-only one.
class Noting : public Behaviour {
  ZF_COMPONENT(Noting, Behaviour)
 public:
  void note(const char* what) { gEvents.push_back(object().name + ": " + what); }
};
class LateOnly : public Noting {
  ZF_COMPONENT(LateOnly, Noting)
 public:
  void onLateUpdate() override { note("late update"); }
};
class Updating : public Noting {
  ZF_COMPONENT(Updating, Noting)
 public:
  void onUpdate() override { note("update"); }
};
class InheritsUpdate : public Updating {
  ZF_COMPONENT(InheritsUpdate, Updating)
};
class Drawn : public Noting {
  ZF_COMPONENT(Drawn, Noting)
 public:
  static constexpr bool kDrawingOnly = true;
  void onUpdate() override { note("drawn update"); }
  void onLateUpdate() override { note("drawn late update"); }
};

class DrawingRender : public RenderSystem {
 public:
  bool draws() const override { return true; }
};

TEST_F(FrameOrderTest, PassesCallWhatOverridesThemInCreationOrderAcrossFrees) {
  EXPECT_EQ(world.createObject("n").addComponent<Noting>().frameCallbacks(), 0);
  auto& first = world.createObject("a").addComponent<LateOnly>();
  world.createObject("b").addComponent<InheritsUpdate>();
  auto& gone = world.createObject("c").addComponent<Updating>();
  world.createObject("d").addComponent<LateOnly>();
  world.createObject("e").addComponent<InheritsUpdate>();
  EXPECT_EQ(first.frameCallbacks(), FrameCallbacks::LateUpdate);
  frame();
  gEvents.clear();
  // Freed in the middle of the lists: the passes close up and keep their order.
  world.destroy(gone.object());
  frame();
  world.createObject("f").addComponent<LateOnly>();
  frame();  // f starts in this frame: from now on it ticks, last
  gEvents.clear();
  frame();
  const std::vector<std::string> expected = {"b: update",      "e: update",      "animate",
                                             "a: late update", "d: late update", "f: late update"};
  std::erase_if(gEvents, [](const std::string& e) {
    return e == "begin frame" || e == "physics step" || e == "render" || e == "end frame";
  });
  EXPECT_EQ(gEvents, expected);
}

TEST_F(FrameOrderTest, DrawingOnlyBehavioursTickOnlyWhileTheWorldDraws) {
  world.createObject("a").addComponent<LateOnly>();
  world.createObject("drawn").addComponent<Drawn>();
  world.createObject("b").addComponent<LateOnly>();
  auto lateTicks = [] {
    std::vector<std::string> out;
    for (const auto& e : gEvents)
      if (e.find("update") != std::string::npos) out.push_back(e);
    return out;
  };
  EXPECT_FALSE(world.drawing());  // the headless renderer keeps the GUI list only
  frame();
  EXPECT_EQ(lateTicks(), (std::vector<std::string>{"a: late update", "b: late update"}));

  DrawingRender drawing;
  engine.setRender(drawing);
  EXPECT_TRUE(world.drawing());
  gEvents.clear();
  frame();
  EXPECT_EQ(lateTicks(), (std::vector<std::string>{"drawn: drawn update", "a: late update",
                                                   "drawn: drawn late update", "b: late update"}));

  engine.remove(drawing);
  EXPECT_FALSE(world.drawing());
  gEvents.clear();
  frame();
  EXPECT_EQ(lateTicks(), (std::vector<std::string>{"a: late update", "b: late update"}));
  engine.setRender(headless.render);
}

}  // namespace
}  // namespace zf
