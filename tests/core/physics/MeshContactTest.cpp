// Triangle meshes as ground: solid from their front, so a thin thing pressed past its middle into
// one comes back out on top instead of dropping through.
#include <memory>

#include "PhysicsFixture.h"
#include "core/physics/MeshCollider.h"
#include "core/physics/TriangleMesh.h"

namespace zf::test {
namespace {

class MeshContactTest : public PhysicsTest {
 protected:
  // A flat 20 m square at y = 0 (under `at`), its front up: a mesh of its own each time.
  MeshCollider& meshGround(Vec3 at = {0, 0, 0}) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    auto& c = object("Ground", at).addComponent<MeshCollider>();
    c.setMesh(mesh);
    return c;
  }
  bool groundUnder(Vec3 at) {
    RaycastHit hit;
    return engine.physics().raycast(at + Vec3(0, 5, 0), vec3::down, hit, 10);
  }
};

TEST_F(MeshContactTest, AThinBoxSunkPastItsMiddleComesBackOutOnTop) {
  meshGround();
  struct Row {
    float below;  // how far the box's middle starts under the surface
    Vec3 tilt;    // degrees
  };
  const Row rows[] = {{0.01f, {0, 0, 0}}, {0.03f, {0, 0, 0}}, {0.02f, {10, 0, 5}}};
  float x = -6;
  for (const Row& r : rows) {
    SceneObject& o = object("Plate", {x, -r.below, 0});
    o.transform().setEulerAngles(r.tilt);
    box(o, {0.4f, 0.08f, 0.4f});
    o.addComponent<Rigidbody>();
    step(100);
    EXPECT_NEAR(o.transform().position().y, 0.04f, 0.02f)
        << r.below << " under, tilted " << r.tilt.x << ", " << r.tilt.z;
    x += 4;
  }
}

TEST_F(MeshContactTest, ThingsRestOnItAsOnABox) {
  meshGround();
  SceneObject& crate = object("Crate", {0, 1, 0});
  box(crate, {1, 1, 1});
  crate.addComponent<Rigidbody>();
  SceneObject& ball = object("Ball", {3, 2, 0});
  sphere(ball, 0.25f);
  ball.addComponent<Rigidbody>();
  step(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.03f);
}

TEST_F(MeshContactTest, CollidersOfTheSameTrianglesEachKeepWorkingWhenAnotherGoes) {
  // Equal triangles share what is built of them; each collider must outlive the others' going.
  MeshCollider& first = meshGround({0, 0, 0});
  meshGround({30, 0, 0});
  step();
  EXPECT_TRUE(groundUnder({0, 0, 0}));
  EXPECT_TRUE(groundUnder({30, 0, 0}));
  world.destroy(first.object());
  step();
  EXPECT_FALSE(groundUnder({0, 0, 0}));
  ASSERT_TRUE(groundUnder({30, 0, 0}));
  // A third, made later, is as solid.
  meshGround({-30, 0, 0});
  SceneObject& ball = object("Ball", {-30, 1, 0});
  sphere(ball, 0.25f);
  ball.addComponent<Rigidbody>();
  step(100);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.03f);
}

}  // namespace
}  // namespace zf::test
