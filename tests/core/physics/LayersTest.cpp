// Layer names, masks and the collision matrix.
#include "PhysicsFixture.h"

namespace zf::test {
namespace {

using LayersTest = PhysicsTest;

TEST_F(LayersTest, MasksAsTheGameWritesThem) {
  Layers& layers = engine.physics().layers();
  // Bits 2 and 10 are 4 + 1024 = 1028, and inverting that gives -1029 as a signed int.
  EXPECT_EQ(Layers::allExcept({2, 10}), -1029);
  EXPECT_EQ(Layers::allExcept({2, 8}), ~((1 << 2) | (1 << 8)));
  EXPECT_EQ(Physics::kDefaultRaycastLayers, Layers::allExcept({2}));
  EXPECT_EQ(Layers::allExcept({}), Physics::kAllLayers);
  EXPECT_EQ(layers.nameToLayer("Ignore Raycast"), Physics::kIgnoreRaycastLayer);
  EXPECT_EQ(layers.nameToLayer("Ignore Shot"), -1);
  // The name is set through the layers reference and read back through physics, so both must work
  // on the same table.
  layers.setName(10, "Ignore Shot");
  EXPECT_EQ(engine.physics().nameToLayer("Ignore Shot"), 10);
  EXPECT_EQ(engine.physics().layerName(10), "Ignore Shot");
  // The shooting mask: every layer but those two.
  EXPECT_EQ(~engine.physics().layerMask({"Ignore Shot", "Ignore Raycast"}), -1029);
  // An unknown name adds no bit to the mask, although nameToLayer answers -1 for it.
  EXPECT_EQ(layers.mask({"no such layer"}), 0);
  EXPECT_EQ(layers.nameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_EQ(layers.name(40), "");
}

TEST_F(LayersTest, TheMatrixIsSymmetric) {
  Layers& layers = engine.physics().layers();
  layers.setCollision(3, 7, false);
  EXPECT_FALSE(layers.collides(3, 7));
  EXPECT_FALSE(layers.collides(7, 3));
  EXPECT_TRUE(layers.collides(3, 3));
  // Only bit 7 is cleared: layer 3 still meets itself and every other layer.
  EXPECT_EQ(layers.collisionMask(3), ~(1u << 7));
  // Layer 40 does not fit a 32-bit mask, so the call is expected to log an error.
  layers.setCollision(3, 40, false);
  EXPECT_TRUE(log.contains("out of range"));
  // Given in the opposite order to the call that switched the pair off, yet it restores both
  // directions.
  layers.setCollision(7, 3, true);
  EXPECT_TRUE(layers.collides(3, 7));
}

TEST_F(LayersTest, TheProjectNamesEveryLayer) {
  Project project = Project::builtIn();
  project.layers[10] = "Ignore Shot";
  engine.setProject(project);
  const Layers& layers = engine.physics().layers();
  EXPECT_EQ(layers.nameToLayer("Ignore Shot"), 10);
  EXPECT_EQ(layers.name(2), "Ignore Raycast");
  EXPECT_EQ(layers.nameToLayer("Water"), -1) << "the project's list replaces the built-in names";
}

}  // namespace
}  // namespace zf::test
