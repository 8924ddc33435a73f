/*
 * Checks when a scene change takes effect, what survives it, and how an object tree is cloned. The
 * fixture writes three scenes that match the build list in project.json: Menu has index 0, "1" is
 * a valid level, and "2" names a class that does not exist. Each test enters Menu at once with
 * loadNow and then asks for another scene or clones objects, running frames where a change is due
 * at the end of one.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "core/object/Reflection.h"
#include "core/scene/Instantiate.h"
#include "core/scene/LoadError.h"
#include "core/scene/SceneSwitch.h"

namespace zf {

namespace {

// Counts onDestroy calls outside the component, because the component is gone by the time a test
// looks. It outlives each test, so SetUp sets it back to zero.
int gDestroyed = 0;

class Looping : public Behaviour {
  ZF_COMPONENT(Looping, Behaviour)
 public:
  int ticks = 0;
  Ref<SceneObject> buddy;
  void onStart() override { startRoutine(Count()); }
  void onDestroy() override { ++gDestroyed; }
  // This routine never ends by itself: each pass adds one tick and then suspends until the next
  // frame. Without the co_await the loop would never give control back.
  Routine Count() {
    for (;;) {
      ++ticks;
      co_await nextFrame();
    }
  }
};

// Has no behaviour; it gives a test a type to search for after a scene change.
class Keeper : public Behaviour {
  ZF_COMPONENT(Keeper, Behaviour)
};

}  // namespace

ZF_REGISTER(Looping) {
  r.field("buddy", &Looping::buddy);
}
ZF_REGISTER(Keeper) {}

namespace {

class SceneManagerTest : public test::ContentTest {
 protected:
  // The base SetUp must run first: it creates the scenes folder, without which the writes would
  // produce no files, and the project.json that project() reads.
  void SetUp() override {
    ContentTest::SetUp();
    write("scenes/Menu.json",
          R"({"objects": [{"name": "MenuRoot", "components": [{"type": "Looping"}]}]})");
    write("scenes/1.json", R"({"objects": [{"name": "LevelRoot"}]})");
    write("scenes/2.json",
          R"({"objects": [{"name": "Broken", "components": [{"type": "Nope"}]}]})");
    proj = project();
    manager = std::make_unique<SceneManager>(world, proj);
    gDestroyed = 0;
  }
  Project proj;
  // Created in SetUp because the project must be loaded first. Members are destroyed in reverse
  // order, so the manager goes before the project it was built from.
  std::unique_ptr<SceneManager> manager;
};

TEST_F(SceneManagerTest, LoadHappensAtTheEndOfTheFrameAndKeepsOnlyKeptObjects) {
  manager->loadNow("Menu");
  EXPECT_EQ(manager->activeSceneName(), "Menu");
  EXPECT_EQ(manager->activeSceneBuildIndex(), 0);
  SceneObject& kept = world.createObject("Keeper");
  world.dontDestroyOnLoad(kept);
  Keeper* keeper = &kept.addComponent<Keeper>();
  frames(3);
  // Held through a Ref because the component is destroyed below; the Ref then tests false, where a
  // plain pointer would dangle.
  Ref<Looping> looping = world.find("MenuRoot")->getComponent<Looping>();
  EXPECT_EQ(looping->ticks, 3);

  manager->loadScene(1);
  EXPECT_EQ(manager->activeSceneName(), "Menu");  // not before the frame ends
  frame();
  EXPECT_EQ(manager->activeSceneName(), "1");
  EXPECT_FALSE(looping);
  EXPECT_EQ(gDestroyed, 1);
  EXPECT_NE(world.find("LevelRoot"), nullptr);
  // The same address shows that the kept object itself survived, not a copy of it.
  EXPECT_EQ(world.findObjectOfType<Keeper>(), keeper);
  // Looping's endless routine has to go with its component, or it would stay in the scheduler for
  // good.
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(SceneManagerTest, SceneSwitchLoadsItsSceneAtTheEndOfTheFrame) {
  manager->loadNow("Menu");
  auto& s = world.createObject("Play").addComponent<SceneSwitch>();
  // Play is not marked to survive a load, so s is not touched after the frame below.
  s.scene = "1";
  s.Load();
  EXPECT_EQ(manager->activeSceneName(), "Menu");
  frame();
  EXPECT_EQ(manager->activeSceneName(), "1");
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsForActivation) {
  manager->loadNow("Menu");
  auto op = manager->loadSceneAsync("1");
  // Cleared before any frame runs, since the end of a frame is where the change could happen.
  // Progress then rests at 0.9 and reaches 1 on activation.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  frames(5);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(manager->activeSceneName(), "Menu");
  op->allowSceneActivation = true;
  frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(manager->activeSceneName(), "1");
}

// Scene 2 is in the build list, so its fault shows when it is loaded at the end of the frame.
// Index 7 and "Nowhere" are logged at the call itself, with no frame in between, which brings the
// errors from 1 to 3. loadNow throws instead of logging.
TEST_F(SceneManagerTest, BrokenOrUnknownScenesLeaveTheCurrentOne) {
  manager->loadNow("Menu");
  manager->loadScene(2);
  frame();
  EXPECT_EQ(manager->activeSceneName(), "Menu");
  EXPECT_NE(world.find("MenuRoot"), nullptr);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("unknown class"), std::string::npos);
  manager->loadScene(7);
  manager->loadScene("Nowhere");
  EXPECT_EQ(log.errors().size(), 3u);
  EXPECT_THROW(manager->loadNow("2"), LoadError);
  EXPECT_NE(world.find("MenuRoot"), nullptr);
}

TEST_F(SceneManagerTest, InstantiateClonesTheTreeAndRemapsInnerReferences) {
  manager->loadNow("Menu");
  SceneObject& original = world.createObject("Tpl");
  original.transform().setPosition({3, 0, 0});
  SceneObject& child = world.createObject("Child", &original.transform());
  child.setActive(false);
  auto& inner = original.addComponent<Looping>();
  // This reference stays inside the cloned tree, so the copy must point at its own child. The one
  // set on the child below leads out of the tree and must stay as it is.
  inner.buddy = child;
  auto& outer = child.addComponent<Looping>();
  outer.buddy = world.find("MenuRoot");
  SceneObject& copy = instantiate(original);
  EXPECT_EQ(copy.name, "Tpl");
  EXPECT_NEAR(copy.transform().position().x, 3.0f, 1e-5f);
  SceneObject& copyChild = copy.transform().find("Child")->object();
  EXPECT_NE(&copyChild, &child);
  EXPECT_FALSE(copyChild.activeSelf());
  EXPECT_EQ(copy.getComponent<Looping>()->buddy.get(), &copyChild);
  EXPECT_EQ(copyChild.getComponent<Looping>()->buddy.get(), world.find("MenuRoot"));
  SceneObject& placed = instantiate(original, {0, 1, 0}, kIdentity, &copy.transform());
  EXPECT_EQ(placed.transform().parent(), &copy.transform());
  EXPECT_NEAR(placed.transform().position().y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace zf
