#include <gtest/gtest.h>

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
