/*
 * Checks component and object lookups against one small tree that the fixture builds anew for each
 * test, with ids that tell the components apart. The first tests compare lookups with fixed
 * answers. The later ones keep search objects alive while the tree changes, compare them with
 * fresh searches of the world after each change, and check which changes move a class's change
 * count.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/object/ObjectsOfType.h"
#include "core/object/Reflection.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class Marker : public Behaviour {
  ZF_COMPONENT(Marker, Behaviour)
 public:
  int id = 0;
};
// Inherits id and is found by searches for Marker too, so a2 turns up in both kinds of search.
class Special : public Marker {
  ZF_COMPONENT(Special, Marker)
};
class Unrelated : public Behaviour {
  ZF_COMPONENT(Unrelated, Behaviour)
};

// root
//   a (Marker 1)
//     a1 (inactive, Marker 2)
//     a2 (Special 3)
//   b (Marker 4)
class LookupTest : public test::TestWorld {
 protected:
  void SetUp() override {
    root = &world.createObject("root");
    a = &obj("a", root, 1);
    a1 = &obj("a1", a, 2);
    a1->setActive(false);
    // Built by hand because obj() would add a plain Marker, and a2 must carry the Special as its
    // only one.
    a2 = &world.createObject("a2", &a->transform());
    a2->addComponent<Special>().id = 3;
    b = &obj("b", root, 4);
    b->tag = "Player";
  }
  SceneObject& obj(const char* name, SceneObject* parent, int id) {
    auto& o = world.createObject(name, &parent->transform());
    o.addComponent<Marker>().id = id;
    return o;
  }
  // Keeps the order of v, so comparing two results checks the order of a search as well as its
  // contents. Each pointer is dereferenced, so v must hold no null.
  template <class T>
  static std::vector<int> ids(const std::vector<T*>& v) {
    std::vector<int> out;
    for (auto* m : v)
      out.push_back(m->id);
    return out;
  }
  SceneObject *root, *a, *a1, *a2, *b;
};

TEST_F(LookupTest, ChildrenSearchesAreDepthFirstAndSkipInactive) {
  EXPECT_EQ(ids(root->getComponentsInChildren<Marker>()), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(ids(root->getComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(root->getComponentInChildren<Marker>()->id, 1);
  EXPECT_EQ(root->getComponentInChildren<Special>()->id, 3);
  // The inactive filter covers the starting object too: a1 hides its own Marker unless inactive
  // ones are asked for.
  EXPECT_EQ(a1->getComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(a1->getComponentInChildren<Marker>(true)->id, 2);
  EXPECT_EQ(a1->getComponent<Marker>()->id, 2);  // on the object itself, active or not
  // The search upwards starts at the object itself, so a2's own 3 wins over the 1 on a.
  EXPECT_EQ(a2->getComponentInParent<Marker>()->id, 3);
  EXPECT_EQ(a2->getComponents<Marker>().size(), 1u);
}

TEST_F(LookupTest, FindByPathNameAndTag) {
  EXPECT_EQ(world.find("/root/a/a2"), a2);
  EXPECT_EQ(world.find("a2"), a2);
  // A path without a leading slash may start below a root; the slash ties its first name to a
  // root.
  EXPECT_EQ(world.find("a/a2"), a2);
  EXPECT_EQ(world.find("/a"), nullptr);  // not a root
  EXPECT_EQ(world.find("a1"), nullptr);  // inactive
  EXPECT_EQ(world.find("/root/a/a1"), nullptr);
  EXPECT_EQ(root->transform().find("a/a1"), &a1->transform());  // inactive found from a transform
  EXPECT_EQ(root->transform().find("a/zz"), nullptr);
  EXPECT_EQ(world.findWithTag("Player"), b);
  b->setActive(false);
  EXPECT_EQ(world.findWithTag("Player"), nullptr);
}

TEST_F(LookupTest, FindObjectOfTypeWalksScenesInLoadOrder) {
  Scene& second = world.createScene("second");
  // Puts late in the second scene, so 3 before 9 shows the earlier scene being searched first.
  world.setActiveScene(second);
  auto& late = world.createObject("late");
  late.addComponent<Special>().id = 9;
  EXPECT_EQ(world.findObjectOfType<Special>()->id, 3);
  EXPECT_EQ(ids(world.findObjectsOfType<Special>()), (std::vector<int>{3, 9}));
  // Hides a2 through its parent, which leaves 9 as the first active Special; with inactive ones
  // included, 3 leads again.
  a->setActive(false);
  EXPECT_EQ(world.findObjectOfType<Special>()->id, 9);
  EXPECT_EQ(world.findObjectOfType<Special>(true)->id, 3);
}

// A kept search answers what a fresh one does, after every kind of change.
TEST_F(LookupTest, AKeptSearchAnswersAsAFreshOneThroughEveryChange) {
  ObjectsOfType<Marker> markers;
  ObjectsOfType<Special> specials;
  SceneObject* c = nullptr;
  // The steps build on each other in one world, so their order matters: c is null until the third
  // step makes it, and it has left a before a is destroyed.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"as built", [] {}},
      {"a component added", [&] { a1->addComponent<Special>().id = 5; }},
      {"an object made", [&] { c = &obj("c", a, 6); }},
      {"switched on", [&] { a1->setActive(true); }},
      {"switched off", [&] { a->setActive(false); }},
      {"switched on again", [&] { a->setActive(true); }},
      {"moved to another parent", [&] { a2->transform().setParent(&b->transform()); }},
      {"made a root", [&] { c->transform().setParent(nullptr); }},
      {"moved among siblings", [&] { b->transform().setSiblingIndex(0); }},
      {"kept across loads", [&] { world.dontDestroyOnLoad(*root); }},
      {"in a later scene",
       [&] {
         world.setActiveScene(world.createScene("second"));
         obj("late", c, 7);
       }},
      {"a component destroyed",
       [&] {
         world.destroy(*a1->getComponent<Special>());
         frame();
       }},
      {"an object destroyed",
       [&] {
         world.destroy(*a);
         frame();
       }},
  };
  // Reading both searches in every round means the next change meets an answer already kept, which
  // must then be brought up to date.
  for (const auto& [name, change] : steps) {
    change();
    EXPECT_EQ(ids(markers.all(world)), ids(world.findObjectsOfType<Marker>())) << name;
    EXPECT_EQ(markers.first(world), world.findObjectOfType<Marker>()) << name;
    EXPECT_EQ(ids(specials.all(world)), ids(world.findObjectsOfType<Special>())) << name;
  }
}

TEST_F(LookupTest, SwitchingOnAndOffAndOtherClassesLeaveAClassesChangesAlone) {
  const std::uint64_t before = world.changesOf(Marker::staticClass());
  a->setActive(false);
  a->setActive(true);
  world.createObject("plain").addComponent<Unrelated>();
  frame();
  EXPECT_EQ(world.changesOf(Marker::staticClass()), before);
  b->addComponent<Special>();
  EXPECT_NE(world.changesOf(Marker::staticClass()), before) << "a subclass counts";
}

}  // namespace
}  // namespace zf
