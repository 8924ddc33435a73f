// The engine services: what an empty engine answers, what the headless fill installs, and that
// servers leave their slot when they go.
#include "core/engine/Engine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/physics/BoxCollider.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace zf::test {
namespace {

// Each test builds its own Engine, bare or inside a HeadlessEngine, and checks the addresses and
// answers its accessors give. Bare engines show the fallbacks behind the accessors. Headless ones
// show that an accessor returns the very object installed, and that a tick of the world reaches
// it. No state passes between tests, so their order does not matter.
TEST(EngineTest, AnEmptyEngineAnswersAsAbsentFacilities) {
  LogCapture log;
  Engine engine;
  EXPECT_EQ(&engine.world().engine(), &engine);
  RaycastHit hit;
  EXPECT_FALSE(engine.physics().raycast({0, 1, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(engine.physics().gravity(), Vec3(0, -9.81f, 0));
  EXPECT_FALSE(engine.navigation().hasMesh());
  EXPECT_EQ(engine.physics().nameToLayer("Ignore Raycast"), Physics::kIgnoreRaycastLayer);
  EXPECT_EQ(engine.physics().layerName(0), "Default");
  // "Default" is layer 0 and sets bit 0, "Ignore Raycast" sets bit 2, and the unknown name adds no
  // bit: 1 + 4 = 0b101.
  EXPECT_EQ(engine.physics().layerMask({"Default", "Ignore Raycast", "nothing"}), 0b101);
  EXPECT_FALSE(engine.input().getButton("Jump"));
  EXPECT_EQ(engine.audio().startVoice({}), 0u);
  EXPECT_FALSE(engine.javaBridge().call("ShowAD_JL").ok());
  EXPECT_EQ(engine.quickGameHost().createBannerAd({}), nullptr);
  EXPECT_TRUE(engine.project().buildList.empty());
  engine.prefs().setInt("Coin", 3);
  EXPECT_EQ(engine.prefs().getInt("Coin"), 3);
  EXPECT_EQ(engine.render().mainCamera(), nullptr);
  EXPECT_THROW(engine.scenes(), std::logic_error);

  // Without a backend the request is done at once and carries an error, so code that waits on
  // isDone() does not hang.
  WebRequest request = WebRequest::get("https://example.com/", engine.web());
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(request.error(), "no web backend");
}

TEST(EngineTest, AnInstalledPreferenceStoreIsUsedUntilRemovedFromTheSlot) {
  Engine engine;
  engine.prefs().setInt("InitValues", 1);  // the engine's own in-memory store
  MemoryPreferenceStore installed;
  engine.setPrefs(installed);
  EXPECT_EQ(&engine.prefs(), &installed);
  // Installing a store copies no keys: the 1 written above stayed in the engine's own store.
  EXPECT_FALSE(engine.prefs().hasKey("InitValues"));
  engine.prefs().setInt("Coin", 5);
  engine.prefs().save();
  EXPECT_EQ(installed.getInt("Coin"), 5);
  EXPECT_EQ(installed.saveCount(), 1);
}

TEST(EngineTest, ARemovedBackendLeavesItsSlotAndTheFrame) {
  HeadlessEngine headless;
  headless.engine.remove(headless.audio);
  EXPECT_NE(&headless.engine.audio(), &headless.audio);
  // The accessor and the world's system list are separate, so removal has to clear both.
  const auto& systems = headless.world().systems();
  EXPECT_EQ(std::find(systems.begin(), systems.end(), &headless.audio), systems.end());
}

TEST(EngineTest, TheSharedRandomStreamIsTheEnginesSeededRng) {
  Engine engine;
  engine.random().seed(99);
  const int a = engine.random().range(0, 1 << 30);
  const float b = engine.random().value();
  // Reseeding restarts the stream, so the draws must repeat in the same order, int first and then
  // float.
  engine.random().seed(99);
  EXPECT_EQ(engine.random().range(0, 1 << 30), a);
  EXPECT_EQ(engine.random().value(), b);
  // A separate Rng with the same seed gives the same first number, so the engine's stream adds no
  // draws of its own.
  Rng own(99);
  EXPECT_EQ(own.range(0, 1 << 30), a);
}

TEST(EngineTest, TheHeadlessFillInstallsEveryBackend) {
  LogCapture log;
  HeadlessEngine headless{{.physics = true, .navigation = true, .animation = true}};
  Engine& e = headless.engine;
  EXPECT_EQ(&e.input(), &headless.input);
  EXPECT_EQ(&e.audio(), &headless.audio);
  EXPECT_EQ(&e.web(), &headless.web);
  EXPECT_EQ(&e.prefs(), &headless.prefs);
  EXPECT_EQ(e.render().system(), &headless.render);
  EXPECT_EQ(e.physics().server(), headless.physics.get());
  EXPECT_EQ(e.navigation().server(), headless.navigation.get());
  EXPECT_EQ(&e.javaBridge(), headless.android.get());
  EXPECT_EQ(&e.quickGameHost(), headless.quickGame.get());

  // The frame drives the installed backends: a button held through the input shows next frame,
  // and a collider made now is seen by a cast after the physics step.
  headless.input.hold("Jump");
  SceneObject& box = headless.world().createObject("Box");
  box.addComponent<BoxCollider>();
  headless.world().tick(0.02);
  EXPECT_TRUE(e.input().getButtonDown("Jump"));
  RaycastHit hit;
  // The ray runs from y = 5 down to y = -5, through the box at its default position. ASSERT ends
  // the test on a miss, before hit.collider is read.
  ASSERT_TRUE(e.physics().raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(&hit.collider->object(), &box);
}

TEST(EngineTest, AServerLeavesItsSlotWhenDestroyed) {
  HeadlessEngine headless{{.physics = true}};
  // The engine outlives the server here, so the slot must become null rather than keep pointing at
  // a destroyed object.
  headless.physics.reset();
  EXPECT_EQ(headless.engine.physics().server(), nullptr);
  RaycastHit hit;
  EXPECT_FALSE(headless.engine.physics().raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
}

}  // namespace
}  // namespace zf::test
