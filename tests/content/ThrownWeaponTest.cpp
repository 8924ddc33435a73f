// A weapon knocked about (an enemy walks into it, it is dropped) lands spinning on the ground of
// a real level and comes to rest on it, not under it.
#include <gtest/gtest.h>

#include <random>

#include "ContentLevel.h"
#include "ai/AIController.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"

namespace zf {
namespace {

struct Throws {
  const char* what;
  int level;
  float height;  // above the ground, give or take 0.2
  float speed;   // at most, in each direction
};

void PrintTo(const Throws& c, std::ostream* os) {
  *os << c.what;
}

class ThrownWeaponTest : public ::testing::TestWithParam<Throws> {};

// The weapon lying loose in the level: the pistol at its spawn, or the first enemy's rifle let
// go of as a dancing enemy drops it.
SceneObject* looseWeapon(World& world, int level) {
  if (level == 1) return world.find("/Weapons/Pistol");
  AIController* enemy = world.findObjectOfType<AIController>();
  if (!enemy || !enemy->OwnWeapon) return nullptr;
  SceneObject* rifle = enemy->OwnWeapon.get();
  enemy->Dance();
  return rifle;
}

TEST_P(ThrownWeaponTest, ComesToRestOnTheGroundNotUnderIt) {
  const Throws& c = GetParam();
  test::ContentLevel level({.physics = true});
  ASSERT_EQ(level.load(c.level), "");
  World& world = level.world;
  world.tick(1.0 / 60);
  SceneObject* weapon = looseWeapon(world, c.level);
  ASSERT_NE(weapon, nullptr);
  world.tick(1.0 / 60);
  Rigidbody* body = weapon->getComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  Physics& physics = level.headless.engine.physics();
  // The surface under a point, the weapon itself out of the way.
  auto surface = [&](Vec3 at, float& y) {
    weapon->setActive(false);
    RaycastHit hit;
    const bool found = physics.raycast({at.x, 30, at.z}, vec3::down, hit, 60);
    weapon->setActive(true);
    y = hit.point.y;
    return found;
  };

  // Around where it lies: harder throws than a walking enemy gives, up to 20 turns a second about
  // every axis. Bullet alone lost about one in five of the rifles falling from an enemy's hands
  // onto the terrain, and one pistol throw in four before the ground was made solid from above.
  const Vec3 home = weapon->transform().position();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> u(-1, 1);
  const int throws = 300;
  int under = 0;
  for (int t = 0; t < throws; ++t) {
    Vec3 at{home.x + 3 * u(random), 0, home.z + 3 * u(random)};
    float ground = 0;
    ASSERT_TRUE(surface(at, ground));
    at.y = ground + c.height + 0.2f * u(random);
    body->setPosition(at);
    // Drawn one at a time: the order a call's arguments are worked out in is the compiler's
    // (g++ went from the last, clang goes from the first), and every build throws the same.
    const float q4 = u(random), q3 = u(random), q2 = u(random), q1 = u(random);
    body->setRotation(math::normalize(Quat(q1, q2, q3, q4)));
    body->setVelocity({c.speed * u(random), c.speed * u(random), c.speed * u(random)});
    body->setAngularVelocity({20 * u(random), 20 * u(random), 20 * u(random)});
    for (int i = 0; i < 180; ++i)
      world.tick(1.0 / 60);
    const Vec3 end = weapon->transform().position();
    float below = 0;
    if (!surface(end, below) || end.y < below - 0.2f) ++under;
  }
  EXPECT_EQ(under, 0) << under << " of " << throws << " ended under the ground";
}

INSTANTIATE_TEST_SUITE_P(Levels, ThrownWeaponTest,
                         ::testing::Values(Throws{"PistolOnCrates", 1, 0.3f, 3},
                                           Throws{"EnemyRifleOnTerrain", 10, 1.3f, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zf
