#include <gtest/gtest.h>

#include <functional>

#include "core/math/Math.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public test::TestWorld {
 protected:
  Transform& make(const char* name, Transform* parent = nullptr) {
    return world.createObject(name, parent).transform();
  }
};

TEST_F(TransformTest, ChildPlacementFollowsParent) {
  Transform& p = make("p");
  p.setPosition({10, 0, 0});
  p.setEulerAngles({0, 90, 0});
  p.setLocalScale({2, 2, 2});
  Transform& c = make("c", &p);
  c.setLocalPosition({0, 0, 1});
  expectNear(c.position(), {12, 0, 0});  // forward of the parent is +X, scaled by 2
  expectNear(c.forward(), {1, 0, 0});
  expectNear(c.right(), {0, 0, -1});
  expectNear(p.inverseTransformPoint(c.position()), {0, 0, 1});
  expectNear(p.transformDirection({0, 0, 1}), {1, 0, 0});
  expectNear(p.inverseTransformDirection({1, 0, 0}), {0, 0, 1});
  expectNear(p.transformVector({0, 0, 1}), {2, 0, 0});
  c.setPosition({10, 0, 4});
  expectNear(c.localPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrDropsWorldPlacement) {
  Transform& p = make("p");
  p.setPosition({0, 5, 0});
  Transform& c = make("c");
  c.setPosition({1, 1, 1});
  c.setParent(&p);
  expectNear(c.position(), {1, 1, 1});
  expectNear(c.localPosition(), {1, -4, 1});
  c.setParent(nullptr, false);
  expectNear(c.position(), {1, -4, 1});
  // A cycle is refused.
  c.setParent(&p);
  p.setParent(&c);
  EXPECT_EQ(p.parent(), nullptr);
  EXPECT_FALSE(log.errors().empty());
}

TEST_F(TransformTest, LookAtAndRotate) {
  Transform& t = make("t");
  t.setPosition({1, 0, 1});
  t.lookAt(Vec3{1, 0, 5});
  expectNear(t.forward(), {0, 0, 1});
  t.lookAt(Vec3{5, 0, 1});
  expectNear(t.forward(), {1, 0, 0});
  t.rotate(Vec3{0, 90, 0});
  expectNear(t.forward(), {0, 0, -1});
  t.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
  expectNear(t.position(), {1, 0, -1});
}

// World values are cached: every change above a transform (or to it) must reach its reads, and
// they must equal those of a chain built fresh with the same local values.
TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeAboveThem) {
  Transform& a = make("a");
  Transform& b = make("b", &a);
  Transform& c = make("c", &b);
  Transform& other = make("other");
  other.setPosition({0, 3, 0});
  b.setLocalPosition({0, 0, 2});
  c.setLocalPosition({1, 0, 0});
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"root moved",
       [&] {
         a.setPosition({5, 0, 0});
       }},
      {"root turned",
       [&] {
         a.setEulerAngles({0, 90, 0});
       }},
      {"root scaled",
       [&] {
         a.setLocalScale({2, 1, 1});
       }},
      {"middle turned", [&] { b.setLocalRotation(math::euler(30, 0, 0)); }},
      {"middle moved in world space",
       [&] {
         b.setPosition({0, 1, 0});
       }},
      {"leaf moved",
       [&] {
         c.setLocalPosition({0, 2, 0});
       }},
      {"middle reparented, world kept", [&] { b.setParent(&other); }},
      {"new parent moved",
       [&] {
         other.translate({1, 0, 0}, Space::World);
       }},
      {"middle reparented, local kept", [&] { b.setParent(&a, false); }},
      {"middle made a root", [&] { b.setParent(nullptr); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    (void)c.position();  // cache everything before the change
    s.change();
    // The same chain from its local values, never read before.
    Transform* fresh = nullptr;
    for (const Transform* t : {b.parent() ? b.parent() : nullptr, &b, &c}) {
      if (!t) continue;
      Transform& f = make("fresh", fresh);
      f.setLocalPosition(t->localPosition());
      f.setLocalRotation(t->localRotation());
      f.setLocalScale(t->localScale());
      fresh = &f;
    }
    expectNear(c.position(), fresh->position(), 1e-5f);
    EXPECT_NEAR(math::angle(c.rotation(), fresh->rotation()), 0, 1e-3f);
    expectNear(c.lossyScale(), fresh->lossyScale(), 1e-5f);
    expectNear(c.inverseTransformPoint({1, 2, 3}), fresh->inverseTransformPoint({1, 2, 3}), 1e-4f);
  }
}

// World setters under a moved, turned and unevenly scaled parent: what is set is read back, both
// at once as one after the other, and a zero rotation means none, as normalising it gives.
TEST_F(TransformTest, WorldSettersUnderATurnedScaledParent) {
  Transform& p = make("p");
  p.setPosition({3, 1, -2});
  p.setEulerAngles({10, 70, -20});
  p.setLocalScale({2, 0.5f, 1.5f});
  Transform& one = make("one", &p);
  Transform& both = make("both", &p);
  const Vec3 at{-1, 4, 2};
  const Quat turn = math::euler(35, -50, 15);
  one.setPosition(at);
  one.setRotation(turn * 3.0f);  // not unit length: only the direction counts
  both.setPositionAndRotation(at, turn);
  for (Transform* t : {&one, &both}) {
    expectNear(t->position(), at, 1e-4f);
    EXPECT_NEAR(math::angle(t->rotation(), turn), 0, 1e-2f);
  }
  expectNear(one.localPosition(), both.localPosition(), 1e-6f);
  EXPECT_NEAR(math::angle(one.localRotation(), both.localRotation()), 0, 1e-3f);
  expectNear(p.inverseTransformPoint(p.transformPoint({1, 2, 3})), {1, 2, 3}, 1e-4f);

  one.setRotation(Quat(0, 0, 0, 0));
  EXPECT_NEAR(math::angle(one.rotation(), kIdentity), 0, 1e-2f);
  Transform& root = make("root");
  root.setRotation(Quat(0, 0, 0, 0));
  EXPECT_EQ(root.rotation(), kIdentity);
}

TEST_F(TransformTest, WorldRotationsDownALongChainStayUnitAndTurnVectorsTrue) {
  // Each link turned a little, however the rotation was set: 60 links deep, a world rotation
  // still turns a vector without stretching it, and agrees with the links' product.
  Transform* t = &make("root");
  Quat product = kIdentity;
  for (int i = 0; i < 60; ++i) {
    t = &make("link", t);
    const Quat q =
        math::euler(7.0f * static_cast<float>(i % 5), 13, -3.5f * static_cast<float>(i % 3));
    if (i % 2)
      t->setLocalRotation(q * 2.5f);
    else
      t->setLocalEulerAngles(math::eulerAngles(q));
    product = product * math::normalize(q);
  }
  const Quat w = t->rotation();
  EXPECT_NEAR(glm::length(w), 1.0f, 1e-5f);
  EXPECT_NEAR(math::magnitude(w * Vec3(0, 0, 3)), 3.0f, 1e-4f);
  EXPECT_NEAR(math::angle(w, product), 0, 1e-2f);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsReparenting) {
  Transform& off = make("off");
  off.object().setActive(false);
  Transform& c = make("c");
  EXPECT_TRUE(c.object().activeInHierarchy());
  c.setParent(&off);
  EXPECT_FALSE(c.object().activeInHierarchy());
  EXPECT_TRUE(c.object().activeSelf());
  EXPECT_EQ(c.siblingIndex(), 0);
  Transform& d = make("d", &off);
  d.setAsFirstSibling();
  EXPECT_EQ(&off.child(0), &d);
}

}  // namespace
}  // namespace zf
