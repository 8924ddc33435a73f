#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace zf::test {
namespace {

class LifetimeTest : public PhysicsTest {};

// Objects freed without their callbacks (a discarded tree) take their colliders and bodies out of
// the server, so later steps and queries never touch freed memory.
TEST_F(LifetimeTest, FreedWithoutCallbacksLeavesTheServerSound) {
  ground();
  SceneObject& crate = object("Crate", {0, 2, 0});
  crate.addComponent<Rigidbody>();
  box(crate, {1, 1, 1});
  box(object("Lid", {0, 2.6f, 0}, &crate.transform()), {1, 0.2f, 1});
  step(5);
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().raycast({0, 10, 0}, vec3::down, hit, 20));
  EXPECT_EQ(hit.object()->name, "Lid");
  world.discard(crate);
  step(5);
  ASSERT_TRUE(engine.physics().raycast({0, 10, 0}, vec3::down, hit, 20));
  EXPECT_EQ(hit.object()->name, "Ground");
}

}  // namespace
}  // namespace zf::test
