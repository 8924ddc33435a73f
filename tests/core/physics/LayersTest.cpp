// Layer names, masks and the collision matrix.
#include "PhysicsFixture.h"

namespace zf::test {
namespace {

using LayersTest = PhysicsTest;

// Checks the conversion between layer names, numbers and masks, and the matrix of colliding
// layers. Layers is reached without an instance, so names and matrix entries are shared state that
// lasts until reset() is called. A lookup that finds nothing gives -1 for a number, no bits for a
// mask and an empty string for a name.
TEST_F(LayersTest, MasksAsTheGameWritesThem) {
  EXPECT_EQ(Layers::allExcept({2, 10}), -1029);
  EXPECT_EQ(Layers::allExcept({2, 8}), ~((1 << 2) | (1 << 8)));
  EXPECT_EQ(Physics::kDefaultRaycastLayers, Layers::allExcept({2}));
  EXPECT_EQ(Layers::allExcept({}), Physics::kAllLayers);
  EXPECT_EQ(Layers::nameToLayer("Ignore Raycast"), Physics::kIgnoreRaycastLayer);
  EXPECT_EQ(Layers::nameToLayer("Ignore Shot"), -1);
  Layers::setName(10, "Ignore Shot");
  EXPECT_EQ(Layers::nameToLayer("Ignore Shot"), 10);
  EXPECT_EQ(Layers::name(10), "Ignore Shot");
  // The shooting mask: every layer but those two.
  EXPECT_EQ(~Layers::mask({"Ignore Shot", "Ignore Raycast"}), -1029);
  EXPECT_EQ(Layers::mask({"no such layer"}), 0);
  EXPECT_EQ(Layers::nameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_EQ(Layers::name(40), "");
}

TEST_F(LayersTest, TheMatrixIsSymmetricAndResets) {
  Layers::setCollision(3, 7, false);
  EXPECT_FALSE(Layers::collides(3, 7));
  EXPECT_FALSE(Layers::collides(7, 3));
  EXPECT_TRUE(Layers::collides(3, 3));
  // Only bit 7 is cleared; layer 3 still collides with itself.
  EXPECT_EQ(Layers::collisionMask(3), ~(1u << 7));
  // Layer numbers must fit a 32-bit mask, so 40 is refused with a log message.
  Layers::setCollision(3, 40, false);
  EXPECT_TRUE(log.contains("out of range"));
  Layers::reset();
  EXPECT_TRUE(Layers::collides(3, 7));
}

}  // namespace
}  // namespace zf::test
