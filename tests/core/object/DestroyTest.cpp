/*
 * Checks what destruction does and when. A destroy request only marks its target: callbacks stop
 * at once, while the memory, the Refs and the searches last until the end of the frame. For that
 * reason the tests call frame() between the request and the checks on the result. Counters kept
 * outside the components record the callbacks, so they can be read after the component is gone.
 * The last tests cover Refs whose slot is taken by a new object, and objects kept when their scene
 * is unloaded.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/object/Reflection.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

struct Counters {
  int updates = 0, disabled = 0, destroyed = 0;
};

class Counted : public Behaviour {
  ZF_COMPONENT(Counted, Behaviour)
 public:
  // Has to be set before the first callback that counts, since the callbacks use it without a null
  // check.
  Counters* counters = nullptr;
  void onUpdate() override { ++counters->updates; }
  void onDisable() override { ++counters->disabled; }
  void onDestroy() override { ++counters->destroyed; }
};

class DestroyTest : public test::TestWorld {};

TEST_F(DestroyTest, RefEmptiesAtTheEndOfTheFrameWhileSearchesStillFindIt) {
  Counters c;
  auto& o = world.createObject("Enemy");
  o.tag = "Enemy";
  auto& child = world.createObject("Child", &o.transform());
  // The component sits on the child, so its callbacks show that destroying the parent reaches the
  // whole subtree.
  child.addComponent<Counted>().counters = &c;
  Ref<SceneObject> ref = o;
  Ref<Counted> childRef = child.getComponent<Counted>();
  frame();
  EXPECT_EQ(c.updates, 1);

  world.destroy(o);
  // Same frame: still there, still found, but no more callbacks.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(o.destroyed());
  EXPECT_EQ(world.find("Enemy"), &o);
  EXPECT_EQ(world.findWithTag("Enemy"), &o);
  EXPECT_EQ(world.findObjectOfType<Counted>(), childRef.get());
  frame();
  // Still 1 from the frame before the destroy: the marked object gets its disable and destroy, but
  // no further update.
  EXPECT_EQ(c.updates, 1);
  EXPECT_EQ(c.disabled, 1);
  EXPECT_EQ(c.destroyed, 1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.find("Enemy"), nullptr);
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
  Counters c;
  auto& o = world.createObject("o");
  auto& comp = o.addComponent<Counted>();
  comp.counters = &c;
  Ref<Counted> ref = comp;
  world.destroy(comp);
  frame();
  EXPECT_FALSE(ref);
  // Destroyed before its first frame, the component never updates, yet onDestroy still runs.
  EXPECT_EQ(c.updates, 0);
  EXPECT_EQ(c.destroyed, 1);
  EXPECT_EQ(o.components().size(), 1u);  // the transform
  EXPECT_EQ(world.find("o"), &o);
}

TEST_F(DestroyTest, ObjectDestroyedFromItsOwnUpdateAndParentInSameFrame) {
  class SelfDestruct : public Behaviour {
    ZF_COMPONENT(SelfDestruct, Behaviour)
   public:
    void onUpdate() override {
      world().destroy(object());
      // The object is already marked here, but its transform and parent can still be read because
      // nothing is freed before the end of the frame. The child is now due twice, by itself and
      // through its parent.
      world().destroy(object().transform().parent()->object());
    }
  };
  auto& parent = world.createObject("p");
  world.createObject("c", &parent.transform()).addComponent<SelfDestruct>();
  Ref<SceneObject> p = parent;
  frame();
  EXPECT_FALSE(p);
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(DestroyTest, RefStaysEmptyWhenItsSlotIsReused) {
  // Collects the handle index of the object and of its components, the transform included. A set
  // is used because the new object may take the slots in another order.
  auto slots = [](const SceneObject& o) {
    std::set<std::uint32_t> out{o.handleIndex()};
    for (const Component* k : o.components())
      out.insert(k->handleIndex());
    return out;
  };
  Counters c;
  auto& old = world.createObject("old");
  old.addComponent<Counted>().counters = &c;
  Ref<SceneObject> oldRef = old;
  Ref<Counted> oldComp = old.getComponent<Counted>();
  const auto freed = slots(old);
  world.destroy(old);
  frame();

  auto& fresh = world.createObject("new");
  fresh.addComponent<Counted>().counters = &c;
  // Asserted first, because the checks below prove nothing unless the slots are reused. With equal
  // indices, a Ref that compared the index alone would now point to the new object.
  ASSERT_EQ(slots(fresh), freed);  // the new object took over every freed slot
  EXPECT_FALSE(oldRef);
  EXPECT_FALSE(oldComp);
  EXPECT_EQ(oldRef.get(), nullptr);
  EXPECT_FALSE(oldRef == Ref<SceneObject>(fresh));
  EXPECT_TRUE(Ref<Counted>(fresh.getComponent<Counted>()));
  frame();
  EXPECT_FALSE(oldRef);
  EXPECT_FALSE(oldComp);
}

TEST_F(DestroyTest, KeptObjectsSurviveUnloadingTheirScene) {
  Scene& level = world.createScene("1", 1);
  // New objects go to the active scene, so all three below belong to the level that is unloaded.
  world.setActiveScene(level);
  auto& kept = world.createObject("ADSS");
  auto& child = world.createObject("Child", &kept.transform());
  auto& gone = world.createObject("Level");
  world.dontDestroyOnLoad(child);  // keeps the whole root
  Ref<SceneObject> keptRef = kept, goneRef = gone;
  world.unloadScene(level);
  frame();
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(world.find("/ADSS/Child"), &child);
  // The call named the child, but its root was moved to the kept scene.
  EXPECT_EQ(kept.sceneHandle(), world.keptSceneHandle());
}

}  // namespace
}  // namespace zf
