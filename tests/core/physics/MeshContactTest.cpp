// Triangle meshes as ground: solid from their front, so a thin thing pressed past its middle into
// one comes back out on top instead of dropping through.
#include <cmath>
#include <memory>
#include <random>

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

// A gun's box thrown spinning onto hills of 4 m triangles lands on them and stays on them. Bullet
// gave one contact a triangle and step, all of them were turned to the box's one deepest corner
// once its middle had sunk, the box pivoted on it and sank; and a box mostly through got no
// contact at all: about one throw in three fell through.
TEST_F(MeshContactTest, AGunThrownSpinningOntoHillsComesToRestOnThem) {
  auto mesh = std::make_shared<TriangleMesh>();
  constexpr int kPoints = 11;
  for (int j = 0; j < kPoints; ++j)
    for (int i = 0; i < kPoints; ++i) {
      const float x = -20 + 4.0f * i, z = -20 + 4.0f * j;
      mesh->vertices.push_back({x, 1.5f * std::sin(0.11f * x + 0.3f) * std::cos(0.09f * z), z});
    }
  for (int j = 0; j + 1 < kPoints; ++j)
    for (int i = 0; i + 1 < kPoints; ++i) {
      const int a = j * kPoints + i, b = a + 1, c = a + kPoints, d = c + 1;
      mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
    }
  object("Hills", {0, 0, 0}).addComponent<MeshCollider>().setMesh(mesh);
  // The ground under a point; the gun is on a layer the ray does not see.
  auto ground = [&](Vec3 at) {
    RaycastHit hit;
    EXPECT_TRUE(engine.physics().raycast({at.x, 30, at.z}, vec3::down, hit, 60));
    return hit.point.y;
  };
  // The guns' boxes: pistol, SMG, rifle, burst rifle, shotgun.
  const Vec3 sizes[] = {{0.08f, 0.2f, 0.35f},
                        {0.08f, 0.2f, 0.6f},
                        {0.08f, 0.2f, 1.1f},
                        {0.08f, 0.2f, 1.23f},
                        {0.08f, 0.2f, 1.12f}};
  for (Vec3 size : sizes) {
    SceneObject& gun = object("Gun", {0, 3, 0});
    gun.setLayer(Physics::kIgnoreRaycastLayer);
    box(gun, size);
    auto& body = gun.addComponent<Rigidbody>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> u(-1, 1);
    const int throws = 300;
    int under = 0;
    for (int t = 0; t < throws; ++t) {
      Vec3 at{6 * u(random), 0, 6 * u(random)};
      at.y = ground(at) + 1.3f + 0.2f * u(random);
      body.setPosition(at);
      // One at a time: the order a call's arguments are worked out in is the compiler's.
      const float q4 = u(random), q3 = u(random), q2 = u(random), q1 = u(random);
      body.setRotation(math::normalize(Quat(q1, q2, q3, q4)));
      const float v3 = u(random), v2 = u(random), v1 = u(random);
      body.setVelocity({v1, v2, v3});
      const float w3 = u(random), w2 = u(random), w1 = u(random);
      body.setAngularVelocity({20 * w1, 20 * w2, 20 * w3});
      step(120);
      const Vec3 end = gun.transform().position();
      if (end.y < ground(end) - 0.2f) ++under;
    }
    EXPECT_EQ(under, 0) << under << " of " << throws << " boxes " << size.x << " x " << size.y
                        << " x " << size.z << " ended under the hills";
    world.destroy(gun);
    step();
  }
}

}  // namespace
}  // namespace zf::test
