// A weapon knocked about (an enemy walks into it, it is dropped) lands spinning on the ground of
// a real level and comes to rest on it, not under it: every gun an enemy holds, with its own box.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ContentLevel.h"
#include "ai/AIController.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"
#include "level/WorldFloor.h"

namespace zf {
namespace {

struct Throws {
  const char* what;
  int level;
  std::vector<const char*> guns;  // "Pistol": the one lying at its spawn; others: an enemy's
  float height;                   // above the ground, give or take 0.2
  float speed;                    // at most, in each direction
};

void PrintTo(const Throws& c, std::ostream* os) {
  *os << c.what;
}

class ThrownWeaponTest : public ::testing::TestWithParam<Throws> {};

// The loose weapon: the pistol at its spawn, or the gun of the first enemy holding that model,
// let go of as the enemy dances. An enemy's gun is one object; its model is the group shown.
SceneObject* looseWeapon(World& world, const std::string& gun) {
  if (gun == "Pistol") return world.find("/Weapons/Pistol");
  for (AIController* enemy : world.findObjectsOfType<AIController>()) {
    SceneObject* weapon = enemy->OwnWeapon.get();
    if (!weapon) continue;
    Transform* model = weapon->transform().find(gun == "Rifle" ? "Model" : "Model" + gun);
    if (!model || !model->object().activeSelf()) continue;
    enemy->Dance();
    return weapon;
  }
  return nullptr;
}

TEST_P(ThrownWeaponTest, ComesToRestOnTheGroundNotUnderIt) {
  const Throws& c = GetParam();
  test::ContentLevel level({.physics = true});
  ASSERT_EQ(level.load(c.level), "");
  World& world = level.world;
  // The ground alone holds what lands: what the world's floor would put back stays lost.
  auto* floor = world.findObjectOfType<WorldFloor>();
  ASSERT_NE(floor, nullptr);
  floor->setEnabled(false);
  world.tick(1.0 / 60);
  Physics& physics = level.headless.engine.physics();
  for (const std::string gun : c.guns) {
    SceneObject* weapon = looseWeapon(world, gun);
    ASSERT_NE(weapon, nullptr) << "no " << gun << " on level " << c.level;
    world.tick(1.0 / 60);
    Rigidbody* body = weapon->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The first static surface straight under a point, through bodies (the weapon itself, the
    // enemy dancing over it).
    auto surface = [&](Vec3 from, float& y) {
      RaycastHit hit;
      while (physics.raycast(from, vec3::down, hit, from.y + 30)) {
        if (!hit.rigidbody) {
          y = hit.point.y;
          return true;
        }
        from.y = hit.point.y - 0.01f;
      }
      return false;
    };

    // Around where it lies: harder throws than a walking enemy gives, up to 20 turns a second
    // about every axis. Before the ground held a landing box, 4 to 25 throws in 100 of each gun
    // ended under it.
    const Vec3 home = weapon->transform().position();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> u(-1, 1);
    const int throws = 100;
    int under = 0;
    for (int t = 0; t < throws; ++t) {
      Vec3 at{home.x + 3 * u(random), 0, home.z + 3 * u(random)};
      float ground = 0;
      ASSERT_TRUE(surface({at.x, 30, at.z}, ground));
      at.y = ground + c.height + 0.2f * u(random);
      body->setPosition(at);
      // Drawn one at a time: the order a call's arguments are worked out in is the compiler's
      // (g++ went from the last, clang goes from the first), and every build throws the same.
      const float q4 = u(random), q3 = u(random), q2 = u(random), q1 = u(random);
      body->setRotation(math::normalize(Quat(q1, q2, q3, q4)));
      const float v3 = u(random), v2 = u(random), v1 = u(random);
      body->setVelocity({c.speed * v1, c.speed * v2, c.speed * v3});
      const float w3 = u(random), w2 = u(random), w1 = u(random);
      body->setAngularVelocity({20 * w1, 20 * w2, 20 * w3});
      for (int i = 0; i < 120; ++i)
        world.tick(1.0 / 60);
      // Resting on something: the ground, a crate, a floor under an upper one. Sunk under the
      // ground, a ray from just above it meets nothing below.
      const Vec3 end = weapon->transform().position();
      float below = 0;
      if (!surface(end + Vec3(0, 0.25f, 0), below) || below < end.y - 3) ++under;
    }
    EXPECT_EQ(under, 0) << gun << ": " << under << " of " << throws << " ended under the ground";
  }
}

// Level 1: crates and flat ground; levels 5 and 10: hills, 10 the steepest.
INSTANTIATE_TEST_SUITE_P(
    Levels, ThrownWeaponTest,
    ::testing::Values(Throws{"Level1", 1, {"Pistol", "SMG", "Shotgun"}, 0.3f, 3},
                      Throws{"Level5", 5, {"BurstRifle", "SMG"}, 1.3f, 1},
                      Throws{"Level10", 10, {"Rifle", "SMG", "BurstRifle", "Shotgun"}, 1.3f, 1}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zf
