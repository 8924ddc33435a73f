// A weapon knocked about (an enemy walks into it, it is dropped) lands spinning on the ground of
// a real level and comes to rest on it, not under it.
#include <gtest/gtest.h>

#include <random>

#include "ContentLevel.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"

namespace zf {
namespace {

TEST(ThrownWeaponTest, APistolThrownSpinningOntoTheGroundStaysOnIt) {
  test::ContentLevel level({.physics = true});
  ASSERT_EQ(level.load(1), "");
  World& world = level.world;
  world.tick(1.0 / 60);
  SceneObject* pistol = world.find("/Weapons/Pistol");
  ASSERT_NE(pistol, nullptr);
  Rigidbody* body = pistol->getComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  Physics& physics = level.headless.engine.physics();
  // The surface under a point, the pistol itself out of the way.
  auto surface = [&](Vec3 at, float& y) {
    pistol->setActive(false);
    RaycastHit hit;
    const bool found = physics.raycast({at.x, 30, at.z}, vec3::down, hit, 60);
    pistol->setActive(true);
    y = hit.point.y;
    return found;
  };

  // Around the start, where the ground is flat and crates stand: harder throws than a walking
  // enemy gives, a few metres a second and up to 20 turns a second about every axis.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> u(-1, 1);
  const int throws = 300;
  int under = 0;
  for (int t = 0; t < throws; ++t) {
    Vec3 at{3 + 3 * u(random), 0, 3 + 3 * u(random)};
    float ground = 0;
    ASSERT_TRUE(surface(at, ground));
    at.y = ground + 0.3f + 0.2f * u(random);
    pistol->transform().setPosition(at);
    pistol->transform().setRotation(
        math::normalize(Quat(u(random), u(random), u(random), u(random))));
    body->setVelocity({3 * u(random), 2 * u(random), 3 * u(random)});
    body->setAngularVelocity({20 * u(random), 20 * u(random), 20 * u(random)});
    for (int i = 0; i < 180; ++i)
      world.tick(1.0 / 60);
    const Vec3 end = pistol->transform().position();
    float below = 0;
    if (!surface(end, below) || end.y < below - 0.2f) ++under;
  }
  // Bullet's contacts still lose a rare one spun hard into a crate's corner; before the ground
  // was made solid from above, about one throw in four went through it.
  EXPECT_LE(under, throws / 50) << under << " of " << throws << " ended under the ground";
}

}  // namespace
}  // namespace zf
