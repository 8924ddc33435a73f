// The autopilot in level 1 of the real content: what it takes from the pick-up list, healing,
// reloading, the safe circle, and letting go of the controls.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/AIController.h"
#include "bot/BotWorld.h"
#include "core/nav/NavMeshAgent.h"
#include "core/physics/SphereCollider.h"
#include "health/PlayerHealthManager.h"
#include "match/GameController.h"
#include "stats/MatchStats.h"
#include "weapons/InteractiveWeapon.h"
#include "weapons/ShootBehaviour.h"
#include "zone/Zone.h"

namespace zf::test {
namespace {

class AutopilotTest : public BotWorld {
 protected:
  AutopilotTest() {
    load("1");
    health = &component<PlayerHealthManager>("/Player");
    shooting = &component<ShootBehaviour>("/Player");
  }
  std::vector<AIController*> enemies() { return world.findObjectsOfType<AIController>(); }
  // Enemies that stand still in a far corner, never shooting.
  void parkEnemies(Vec3 at = {62, 0, 62}) {
    float dz = 0;
    for (AIController* e : enemies()) {
      e->setEnabled(false);
      if (auto* agent = e->getComponent<NavMeshAgent>()) agent->setEnabled(false);
      e->transform().setPosition(at + Vec3(0, 0, dz));
      dz -= 2;
    }
  }
  Vec3 player() { return object("/Player").transform().position(); }

  PlayerHealthManager* health = nullptr;
  ShootBehaviour* shooting = nullptr;
};

float flat(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

TEST_F(AutopilotTest, TakesTheWeaponsAmmunitionAndHelmetLyingByTheStartThroughTheList) {
  parkEnemies();
  pilot->setEnabled(true);
  ASSERT_TRUE(runUntil(
      [&] {
        return shooting->weapons[2] && shooting->weapons[1] && health->Ammo_556 > 0 &&
               health->ExtraHelth > 0;
      },
      15));
  EXPECT_EQ(shooting->weapons[2]->label, "Rifle");
  EXPECT_EQ(shooting->weapons[1]->label, "Pistol");
  EXPECT_EQ(health->Ammo_556, 20);
  EXPECT_FLOAT_EQ(health->ExtraHelth, 100);
  EXPECT_EQ(shooting->activeWeapon, 2) << "the rifle in hand: the stronger of the two";
}

TEST_F(AutopilotTest, LeavesAWeaponThatHasFallenOutOfTheWorldForOneItCanWalkTo) {
  parkEnemies();
  // The pistol straight under the player, far below the ground; the rifle a walk away.
  object("/Weapons/Pistol").transform().setPosition(player() + Vec3(0, -300, 0));
  object("/Weapons/Rifle").transform().setPosition(player() + Vec3(12, 0.3f, 0));
  pilot->setEnabled(true);
  EXPECT_TRUE(runUntil([&] { return shooting->weapons[2] != nullptr; }, 15));
}

TEST_F(AutopilotTest, UsesAnAidKitOnlyWhenLow) {
  parkEnemies();
  health->Aidkits = 1;
  health->CurHealth = 0.85f * health->MaxHealth;
  pilot->setEnabled(true);
  run(3);
  EXPECT_EQ(health->Aidkits, 1) << "healthy enough: the kit is kept";
  health->CurHealth = 0.5f * health->MaxHealth;
  ASSERT_TRUE(runUntil([&] { return health->Aidkits == 0; }, 4));
  run(1);
  EXPECT_FLOAT_EQ(health->CurHealth, 1.1f * health->MaxHealth) << "60 per cent more";
}

TEST_F(AutopilotTest, ReloadsAHalfEmptyMagazineWhenNoEnemyIsNear) {
  parkEnemies();
  pilot->setEnabled(true);
  ASSERT_TRUE(runUntil([&] { return shooting->activeWeapon == 2; }, 10));
  InteractiveWeapon& rifle = *shooting->weapons[2];
  rifle.mag = 5;
  const int rounds = rifle.mag + rifle.totalBullets;
  ASSERT_TRUE(runUntil([&] { return rifle.mag == rifle.fullMag; }, 5));
  EXPECT_EQ(rifle.mag + rifle.totalBullets, rounds) << "moved from the reserve, none fired";
}

// The zone's damage there and back would cost more than the health it can spare: it comes back in
// and waits on the enemy's side; given the health for it, it goes out after the enemy.
TEST_F(AutopilotTest, WaitsInsideForAnEnemyFarOutsideUntilItCanAffordTheWalkOut) {
  Zone& zone = *world.findObjectOfType<Zone>();
  // Armed from what lies by the start.
  parkEnemies();
  pilot->setEnabled(true);
  ASSERT_TRUE(runUntil([&] { return shooting->weapons[2] != nullptr; }, 15));
  pilot->setEnabled(false);
  // The zone shrinks its way in while nobody plays.
  ASSERT_TRUE(runUntil([&] { return zone.CurStep >= 2 && zone.CurrentSafeZone.Radius < 45; }, 400));
  const Vec3 centre = zone.CurrentSafeZone.Position;
  // One enemy left, in the corner farthest from the circle; the player put out beyond the edge
  // on that side.
  Vec3 corner{0, 0, 0};
  for (float x : {-62.0f, 62.0f})
    for (float z : {-62.0f, 62.0f})
      if (flat({x, 0, z}, centre) > flat(corner, centre)) corner = {x, 0, z};
  parkEnemies(corner);
  const auto all = enemies();
  for (std::size_t i = 1; i < all.size(); ++i)
    all[i]->HEALTH = -1;
  frame();
  const Vec3 out =
      centre + (corner - centre) / flat(corner, centre) * (zone.CurrentSafeZone.Radius + 8);
  NavMeshHit ground;
  ASSERT_TRUE(headless.engine.navigation().samplePosition(out, ground, 4));
  object("/Player").transform().setPosition(ground.position);
  ASSERT_GT(flat(player(), centre), zone.CurrentSafeZone.Radius);
  health->MaxHealth = 100;
  health->CurHealth = 100;
  health->Aidkits = 0;

  pilot->setEnabled(true);
  auto inside = [&] {
    return flat(player(), zone.CurrentSafeZone.Position) < zone.CurrentSafeZone.Radius - 1;
  };
  ASSERT_TRUE(runUntil(inside, 20)) << "back inside";
  // And stays in, on the enemy's side, while the zone goes on shrinking.
  for (int i = 0; i < 20 * 60; ++i) {
    frame();
    ASSERT_TRUE(flat(player(), zone.CurrentSafeZone.Position) < zone.CurrentSafeZone.Radius)
        << "left the circle after " << i << " frames";
  }
  EXPECT_LT(flat(player(), corner), flat(centre, corner)) << "waits on the enemy's side";

  health->MaxHealth = 10000;
  health->CurHealth = 10000;
  AIController& enemy = *all[0];
  const float start = enemy.HEALTH;
  EXPECT_TRUE(runUntil([&] { return enemy.HEALTH < start; }, 60)) << "never went out after it";
}

TEST_F(AutopilotTest, ShootsAnEnemyUpOnARoofFromWhereItCanBeSeen) {
  parkEnemies();
  const auto all = enemies();
  for (std::size_t i = 1; i < all.size(); ++i)
    all[i]->HEALTH = -1;
  // On the roof of the building by the start, 6.54 up, which no walk leads to.
  AIController& up = *all[0];
  up.transform().setPosition({-10.8f, 6.56f, -14.6f});
  const float start = up.HEALTH;
  pilot->setEnabled(true);
  // Hit from below; the roof's overhang can hide it once it steps back from the edge.
  EXPECT_TRUE(runUntil([&] { return up.HEALTH < start; }, 60)) << "never hit up there";
}

// An enemy out of the camera's view, or hidden behind a bush (which shots pass through, but no eye
// does), is left alone until the autopilot turns and sees it; its first shot at it comes a
// reaction time after the enemy came into plain view.
TEST_F(AutopilotTest, ShootsOnlyAtAnEnemyInPlainViewAndOnlyAReactionTimeAfterSeeingIt) {
  struct Case {
    const char* name;
    float ahead;  // where the enemy stands, along the camera's view
    bool bush;    // a bush halfway
  };
  for (const Case c : {Case{"behind it", -14, false}, Case{"behind a bush", 14, true}}) {
    SCOPED_TRACE(c.name);
    parkEnemies();
    pilot->setEnabled(true);
    ASSERT_TRUE(runUntil([&] { return shooting->weapons[2] != nullptr; }, 15));
    pilot->setEnabled(false);
    run(1);
    const auto all = enemies();
    for (std::size_t i = 1; i < all.size(); ++i)
      all[i]->HEALTH = -1;
    AIController& enemy = *all[0];
    const Transform& view = world.find("/Main Camera")->transform();
    Vec3 forward = view.forward();
    forward.y = 0;
    forward = forward / std::hypot(forward.x, forward.z);
    const Vec3 at = player() + forward * c.ahead;
    enemy.transform().setPosition({at.x, 0, at.z});
    SceneObject* bush = nullptr;
    if (c.bush) {
      bush = &world.createObject("Bush");
      bush->setLayer(10);  // "Ignore Shot"
      bush->transform().setPosition(player() + forward * (c.ahead / 2) + Vec3(0, 1, 0));
      bush->transform().setLocalScale({3, 3, 3});
      bush->addComponent<SphereCollider>();
    }
    MatchStats& stats = component<MatchStats>("/Player");
    const int shots = stats.shots;
    const float start = enemy.HEALTH;
    // In plain view: inside the screen's middle and no bush on the line from the eyes.
    float plainSince = -1;
    bool shot = false;
    pilot->setEnabled(true);
    for (int i = 0; i < 20 * 60 && !shot; ++i) {
      frame();
      const Vec3 eye = player() + Vec3(0, 1.7f, 0);
      const Vec3 to = enemy.transform().position() + Vec3(0, 1.4f, 0);
      const Vec3 cam = world.find("/Main Camera")->transform().forward();
      const Vec3 d = to - eye;
      const float cosine =
          (cam.x * d.x + cam.y * d.y + cam.z * d.z) / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      RaycastHit hit;
      const bool hidden = bush && headless.engine.physics().raycast(
                                      eye, d / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), hit,
                                      std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1 << 10);
      const bool plain = cosine > std::cos(45 / 57.29578f) && !hidden;
      if (!plain) plainSince = -1;
      if (plain && plainSince < 0) plainSince = world.clock().time();
      if (stats.shots > shots || enemy.HEALTH < start) {
        shot = true;
        ASSERT_GE(plainSince, 0) << "shot at what it could not see";
        EXPECT_GE(world.clock().time() - plainSince, 0.25f - 1e-3f) << "sooner than a reaction";
      }
    }
    EXPECT_TRUE(shot) << "it never turned to it";
    pilot->setEnabled(false);
    if (bush) world.destroy(*bush);
    run(1);
  }
}

TEST_F(AutopilotTest, SwitchedOffItLetsGoOfEveryControl) {
  pilot->setEnabled(true);
  ASSERT_TRUE(runUntil([&] { return headless.input.getAxis("Vertical") != 0; }, 20));
  pilot->setEnabled(false);
  frame();
  for (const char* axis : {"Vertical", "Horizontal", "Mouse X", "Mouse Y"})
    EXPECT_EQ(headless.input.getAxis(axis), 0) << axis;
  for (const char* button : {"Aim", "Fire1", "Sprint"})
    EXPECT_FALSE(headless.input.getButton(button)) << button;
  const Vec3 at = player();
  run(2);
  EXPECT_LT(flat(player(), at), 0.5f) << "the player stands";
}

}  // namespace
}  // namespace zf::test
