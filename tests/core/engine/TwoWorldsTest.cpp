// Two engines in one process share nothing: what one world sets (layers, ...) the other never
// sees, and each starts as a fresh one would.
#include <gtest/gtest.h>

#include "core/physics/BoxCollider.h"
#include "core/physics/Rigidbody.h"
#include "support/HeadlessEngine.h"
#include "support/TestWorld.h"

namespace zf::test {
namespace {

class TwoWorldsTest : public ::testing::Test {
 protected:
  LogCapture log;
  HeadlessEngine a{{.physics = true}};
  HeadlessEngine b{{.physics = true}};

  static BoxCollider& box(World& world, const char* name, Vec3 at, Vec3 size, int layer) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.setLayer(layer);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    return c;
  }
  // A crate on layer 8 dropped on a floor on layer 9, 50 physics steps: where it ends.
  static float dropCrate(World& world) {
    box(world, "Floor", {0, -0.5f, 0}, {10, 1, 10}, 9);
    SceneObject& crate = box(world, "Crate", {0, 1, 0}, {1, 1, 1}, 8).object();
    crate.addComponent<Rigidbody>();
    for (int i = 0; i < 50; ++i)
      world.tick(0.02);
    return crate.transform().position().y;
  }
};

TEST_F(TwoWorldsTest, LayersAreEachEnginesOwn) {
  a.engine.physics().layers().setName(10, "Ignore Shot");
  a.engine.physics().layers().setCollision(8, 9, false);
  EXPECT_EQ(a.engine.physics().nameToLayer("Ignore Shot"), 10);
  EXPECT_EQ(b.engine.physics().nameToLayer("Ignore Shot"), -1);
  EXPECT_TRUE(b.engine.physics().layers().collides(8, 9));
  EXPECT_LT(dropCrate(a.world()), -1) << "falls through in the world that keeps them apart";
  EXPECT_GT(dropCrate(b.world()), 0.4f) << "rests on the floor in the other";
}

}  // namespace
}  // namespace zf::test
