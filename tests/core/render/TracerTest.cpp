// A shot's streak flies from the muzzle to the end of the shot at its speed, fading, and then is
// gone; a circle on the ground has its object's centre and half its scale as radius.
#include <gtest/gtest.h>

#include "core/render/GroundCircle.h"
#include "core/render/LineRenderer.h"
#include "core/render/Tracer.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class TracerTest : public test::TestWorld {
 protected:
  Ref<SceneObject> streak(Vec3 from, Vec3 to, float speed = 100, float length = 4) {
    auto& o = world.createObject("Tracer");
    auto& line = o.addComponent<LineRenderer>();
    line.color = {1, 1, 1, 1};
    auto& t = o.addComponent<Tracer>();
    t.speed = speed;
    t.length = length;
    t.fire(from, to);
    return o;
  }
  static std::vector<Vec3> points(SceneObject& o) {
    return o.getComponent<LineRenderer>()->positions;
  }
};

TEST_F(TracerTest, FliesToTheEndAtItsSpeedFadingThenIsGone) {
  auto t = streak({0, 1, 0}, {0, 1, 20});
  // At once: the head its length out of the muzzle, the tail at it.
  ASSERT_EQ(points(*t).size(), 2u);
  EXPECT_NEAR(points(*t)[0].z, 0, 1e-4f);
  EXPECT_NEAR(points(*t)[1].z, 4, 1e-4f);
  const float bright = t->getComponent<LineRenderer>()->color.a;
  frames(6);  // 0.1 s: 10 units on
  EXPECT_NEAR(points(*t)[0].z, 10, 0.01f);
  EXPECT_NEAR(points(*t)[1].z, 14, 0.01f);
  EXPECT_NEAR(points(*t)[1].y, 1, 1e-4f);
  EXPECT_LT(t->getComponent<LineRenderer>()->color.a, bright);
  frames(5);  // the head stops at the end, the tail closes in
  EXPECT_NEAR(points(*t)[1].z, 20, 1e-4f);
  EXPECT_NEAR(points(*t)[0].z, 18.33f, 0.01f);
  EXPECT_TRUE(t);
  frames(2);
  EXPECT_FALSE(t) << "its tail has arrived";
}

TEST_F(TracerTest, AShotShorterThanTheStreakShowsOnlyItsLength) {
  auto t = streak({0, 0, 0}, {0, 0, 1.5f});
  EXPECT_NEAR(points(*t)[1].z, 1.5f, 1e-4f);
  EXPECT_NEAR(points(*t)[0].z, 0, 1e-4f);
  frames(3);
  EXPECT_FALSE(t);
}

TEST_F(TracerTest, AGroundCirclesCentreIsItsObjectsAndItsRadiusHalfItsScale) {
  auto& o = world.createObject("Ring");
  o.transform().setPosition({3, 0.1f, -4});
  o.transform().setLocalScale({50, 50, 50});
  auto& c = o.addComponent<GroundCircle>();
  EXPECT_EQ(c.centre(), Vec3(3, 0.1f, -4));
  EXPECT_FLOAT_EQ(c.radius(), 25);
  ASSERT_EQ(GroundCircle::allEnabled(world).size(), 1u);
  c.setEnabled(false);
  EXPECT_TRUE(GroundCircle::allEnabled(world).empty());
}

}  // namespace
}  // namespace zf
