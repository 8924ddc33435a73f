// An enemy's shots, magazine and reloads, the hits it takes, its death and pay, the aim solver
// and the dance.
#include <cmath>

#include "EnemyWorld.h"
#include "core/anim/AimIK.h"
#include "core/anim/LookAtIK.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Rigidbody.h"
#include "match/GameController.h"
#include "record/SavePlayerData.h"
#include "stats/MatchStats.h"

namespace zf::test {
namespace {

// The mesh is baked in the constructor, after the base class has laid the floor. A box that a test
// adds later is therefore not in the mesh unless the test bakes again.
class CombatTest : public EnemyWorld {
 protected:
  CombatTest() { bake(); }
  // The player at the origin, an enemy 10 units ahead of it looking at it.
  AIController& facing(float distance = 10, float heading = 180) {
    // Points player and health at a new player, so a test that calls this in a loop destroys the
    // old pair and runs a frame first. The enemy stands on +z, where heading 180 turns it back
    // toward the origin.
    makePlayer({0, 0, 0});
    return enemy({0, 0, distance}, heading);
  }
  // Points the muzzle at the player's chest (or straight up).
  void aimMuzzle(AIController& e, bool atPlayer = true) {
    // The chest is taken as 1.2 above the player's feet, inside its capsule, which reaches from 0
    // to 1.8. The upward target has nothing over it, so that shot is a sure miss.
    const Vec3 from = e.muzzle->position();
    const Vec3 to =
        atPlayer ? player->transform().position() + Vec3(0, 1.2f, 0) : from + Vec3(0, 10, 0);
    e.muzzle->setRotation(math::lookRotation(to - from));
  }
  // The templates of the same names are inactive, so the count takes in only copies that shots
  // have spawned.
  int activeClones(const char* name) const {
    int n = 0;
    world.visit(
        [&](SceneObject& o) {
          if (o.name == name && o.activeInHierarchy()) ++n;
          return true;
        },
        false);
    return n;
  }
};

TEST_F(CombatTest, ReloadsAfterShots10To110ThenRunsDry) {
  AIController& e = facing();
  e.dist = 10;
  std::vector<int> reloads;
  for (int shot = 1; shot <= 110; ++shot) {
    // Clearing the cooldown makes each call fire without frames in between.
    e.ShootTime = 0;
    e.shoot();
    if (e.anim->getBool("Reload")) {
      reloads.push_back(shot);
      // Ends the reload by hand, as no frames run here to play it out. Were the flag left set,
      // shot 11 would land in the list as well.
      e.EndReloadWeapon();
    }
  }
  // The first reload comes after 10 shots and the others 20 apart: 10 + 5 * 20 = 110. That makes
  // six, the number of reload sounds expected below.
  EXPECT_EQ(reloads, (std::vector<int>{10, 30, 50, 70, 90, 110}));
  EXPECT_FLOAT_EQ(e.Mag, 0);
  EXPECT_FLOAT_EQ(e.bullets, 0);
  EXPECT_EQ(headless.audio.playsOf("reloadEnemy").size(), 6u);

  // Out of ammunition: the flee point is picked once.
  e.action = true;
  e.BasicMovement();
  // The step from 0 to -1 marks the flee point as picked. The second call below must leave it at
  // -1.
  EXPECT_FLOAT_EQ(e.bullets, -1);
  EXPECT_FALSE(e.anim->getBool("Aim"));
  const Vec3 flee = e.target;
  // The enemy stands at z = 10, so taking 10 off measures the flat distance from the enemy and not
  // from the player.
  EXPECT_LE(glm::length(Vec2(flee.x, flee.z - 10)), 40.5f);
  e.target = {0, 0, 30};  // far from where it stands, so no new pick
  e.BasicMovement();
  EXPECT_FLOAT_EQ(e.bullets, -1);
}

TEST_F(CombatTest, TheCooldownRunsOnlyWhileFiringAndTheSpreadIsDrawnEveryCall) {
  AIController& e = facing();
  e.setEnabled(false);  // only these calls fire
  e.dist = 10;
  aimMuzzle(e);
  e.shoot();
  EXPECT_EQ(headless.audio.playsOf("shotEnemy").size(), 1u) << "the first call fires at once";
  EXPECT_GE(e.ShootTime, 0.2f);
  EXPECT_LE(e.ShootTime, 1.5f);
  const float cooldown = e.ShootTime;
  frames(30);  // not firing: the cooldown stays
  EXPECT_FLOAT_EQ(e.ShootTime, cooldown);
  // The spread is drawn even on calls that do not fire: two draws per call.
  Rng probe = headless.engine.random();
  e.shoot();
  // One call takes 3 / 60 = 0.05 off the cooldown.
  EXPECT_FLOAT_EQ(e.ShootTime, cooldown - 3 * static_cast<float>(kDt));
  probe.range(0.f, 1.f);
  probe.range(0.f, 1.f);
  EXPECT_EQ(probe.nextU64(), headless.engine.random().nextU64());
  // Starts at 1 because the call above has already run the cooldown down by one step.
  int calls = 1;
  while (headless.audio.playsOf("shotEnemy").size() < 2) {
    e.shoot();
    ++calls;
  }
  // A cooldown of 0.9 lasts 0.3 s, about 18 calls. Calls come in whole frames, hence the tolerance
  // of just over one frame.
  EXPECT_NEAR(calls * kDt, cooldown / 3, kDt * 1.01) << "3 units a second";
}

TEST_F(CombatTest, AShotOnThePlayerHurtsItBleedsAndAMissShowsOnlyTheMuzzle) {
  AIController& e = facing();
  e.dist = 10;
  // With no spread the shot goes exactly where the muzzle points, so hit and miss are decided by
  // aimMuzzle alone.
  e.shootAccuricy = 0;
  aimMuzzle(e);
  e.shoot();
  EXPECT_FLOAT_EQ(health->CurHealth, 10000 - 10);
  EXPECT_EQ(e.playerHits, 1);
  EXPECT_EQ(activeClones("Tracer"), 1);
  EXPECT_EQ(activeClones("Blood"), 1);
  EXPECT_EQ(activeClones("Sparks"), 0);

  e.ShootTime = 0;
  aimMuzzle(e, false);
  e.shoot();
  EXPECT_FLOAT_EQ(health->CurHealth, 10000 - 10);
  // No frame runs between the two shots, so the first tracer is still there to be counted. The one
  // impact counted below is likewise the first shot's blood.
  EXPECT_EQ(activeClones("Tracer"), 2);
  EXPECT_EQ(activeClones("Blood") + activeClones("Sparks"), 1) << "no impact for a miss";
}

// A scene that sets no muzzle (or loses it): the enemy fires from where it stands, says so once,
// and the match goes on.
TEST_F(CombatTest, WithoutAMuzzleItShootsFromItselfAndSaysSoOnce) {
  AIController& e = facing();
  // An empty reference stands for a muzzle that was never set. Three shots must leave three
  // tracers but a single line in the log.
  e.muzzle = Ref<Transform>();
  e.dist = 10;
  e.shootAccuricy = 0;
  for (int i = 0; i < 3; ++i) {
    e.ShootTime = 0;
    e.shoot();
  }
  EXPECT_EQ(activeClones("Tracer"), 3);
  int said = 0;
  for (const auto& line : log.lines())
    said += line.text.find("has no muzzle") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST_F(CombatTest, AHitEnemyFlinchesAwayFromTheShotAndStraightensUp) {
  makePlayer({0, 0, 0});
  AIController& hit = enemy({-2, 0, 10}, 180);
  AIController& calm = enemy({2, 0, 10}, 180);
  // Compares the two chests' up vectors along z, the way the shot travels. The unhurt enemy is the
  // control: motion that both share cancels out, and what is left comes from the hit.
  auto lean = [&] {
    const auto up = [](AIController& e) { return e.transform().find("Hips/Spine/Chest")->up(); };
    return up(hit).z - up(calm).z;
  };
  frame();
  const float before = lean();  // they turn to the player from either side
  hit.TakeDamage({-2, 1.4f, 10}, {0, 0, 1}, 5);
  frame();
  // An upright chest that tips by about 9 degrees changes its up vector's z by 0.15.
  EXPECT_GT(lean() - before, 0.15f) << "leaning the way the shot went";
  frames(30);
  EXPECT_NEAR(lean(), before, 0.02f) << "upright again";
}

TEST_F(CombatTest, AnEnemyWhoseDestinationIsWhereItStandsStillShootsStraight) {
  AIController& e = facing();
  e.dist = 0;
  e.shootAccuricy = 0;  // 0 / 0 without the floor
  aimMuzzle(e);
  e.shoot();
  EXPECT_EQ(e.playerHits, 1);
  // Now with spread, which is random, so it is tried twenty times. A direction that is not a
  // number must neither spoil the player's health nor log an error.
  e.shootAccuricy = 1;
  for (int i = 0; i < 20; ++i) {
    e.ShootTime = 0;
    aimMuzzle(e);
    e.shoot();
  }
  EXPECT_TRUE(std::isfinite(health->CurHealth));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(CombatTest, AHitHurtsOnlyWithin70AndWidensTheFiringRange) {
  struct Case {
    float distance;
    float health, shootDistance;
    bool retargets;
  };
  // Enemies start with 50 health and a range of 15. At 80 units the hit costs nothing; at exactly
  // 70 it still counts. The range grows to the distance of the shooter, 30 for a hit from 30, but
  // a hit from 10 does not shrink it below 15.
  const Case cases[] = {
      {80, 50, 15, false},
      {70, 40, 70, true},
      {30, 40, 30, true},
      {10, 40, 15, true},
  };
  for (const Case& c : cases) {
    AIController& e = facing(c.distance);
    const Vec3 before = e.target;
    e.TakeDamage({1, 1, 1}, {0, 0, 1}, 10);
    EXPECT_FLOAT_EQ(e.HEALTH, c.health) << c.distance;
    EXPECT_NEAR(e.shootDistance, c.shootDistance, 1e-3f) << c.distance;
    // Even the hit at 80 units, which takes no health, sets action.
    EXPECT_TRUE(e.action) << c.distance;
    EXPECT_EQ(e.target, c.retargets ? Vec3(1, 1, 1) : before) << c.distance;
    // A hit from within 15 leaves it as it is.
    if (c.distance == 30) {
      e.transform().setPosition({0, 0, 10});
      e.TakeDamage({}, {}, 1);
      EXPECT_NEAR(e.shootDistance, 30, 1e-3f);
    }
    world.destroy(e.object());
    world.destroy(*player);
    frame();
  }
}

TEST_F(CombatTest, HitsTotalling50LeaveItAliveAtZeroAndTheNextKillsItOnce) {
  AIController& e = facing();
  e.TakeDamage({}, {}, 20);
  e.TakeDamage({}, {}, 30);
  // 50 - 20 - 30 = 0, and zero is still alive: death needs health below zero, which the next half
  // point brings.
  EXPECT_FLOAT_EQ(e.HEALTH, 0);
  EXPECT_EQ(e.anim->getInteger("die"), 0);
  frame();
  e.TakeDamage({}, {}, 0.5f);
  EXPECT_LT(e.HEALTH, 0);
  EXPECT_NE(e.anim->getInteger("die"), 0);
  e.TakeDamage({}, {}, 10);
  // The hit of 10 on the dead enemy must not start a second death, so one sound is all there is.
  EXPECT_EQ(headless.audio.playsOf("deathEnemy").size(), 1u);
  EXPECT_FLOAT_EQ(e.anim->getLayerWeight(1), 0);
  EXPECT_FLOAT_EQ(e.anim->getLayerWeight(2), 0);
  ASSERT_TRUE(e.OwnWeapon);
  EXPECT_EQ(e.OwnWeapon->transform().parent(), nullptr) << "the weapon falls";
  EXPECT_NE(e.OwnWeapon->getComponent<Rigidbody>(), nullptr);
  const float y = e.OwnWeapon->transform().position().y;
  frames(30);
  // Only a small drop is asked for, since the floor's top at y = 0 stops the weapon.
  EXPECT_LT(e.OwnWeapon->transform().position().y, y - 0.1f);
}

// Damage dealt counts what living enemies within reach took; a kill counts once.
TEST_F(CombatTest, DamageDealtCountsLivingEnemiesOnly) {
  struct Case {
    const char* name;
    float distance;
    float healthBefore;  // the enemy's
    float damage;
    float dealt;
    int kills;
  };
  // The killing hit counts its full 60 though just 50 health was left: damage dealt is not capped
  // at what the enemy had.
  for (const Case c :
       {Case{"a wounding hit", 10, 50, 20, 20, 0}, Case{"a killing hit", 10, 50, 60, 60, 1},
        Case{"a hit on a body", 10, -10, 30, 0, 0},
        Case{"a hit beyond 70 units", 75, 50, 30, 0, 0}}) {
    SCOPED_TRACE(c.name);
    AIController& e = facing(c.distance);
    // Added after the enemy is made, so a frame passes before the hit that it has to count.
    auto& stats = player->addComponent<MatchStats>();
    frame();
    e.HEALTH = c.healthBefore;
    if (c.healthBefore < 0) e.anim->setInteger("die", 1);  // its death already under way
    e.TakeDamage({}, {}, c.damage);
    EXPECT_FLOAT_EQ(stats.damageDealt, c.dealt);
    EXPECT_EQ(stats.kills, c.kills);
    world.destroy(e.object());
    world.destroy(*player);
    frame();
  }
}

TEST_F(CombatTest, TheDeathPoseFollowsWhereThePlayerStood) {
  // The enemy is at z = 10 and the player at the origin. Heading 180 puts the player ahead, pose
  // 1; heading 0 puts it behind, pose 2.
  for (auto [heading, pose] : {std::pair{180.f, 1}, std::pair{0.f, 2}}) {
    AIController& e = facing(10, heading);
    e.action = true;
    frames(2);  // the movement step measures where the player is
    e.TakeDamage({}, {}, 60);
    EXPECT_EQ(e.anim->getInteger("die"), pose) << (pose == 1 ? "in front" : "behind");
    world.destroy(e.object());
    world.destroy(*player);
    frame();
  }
}

// A corpse and a dancer both stay where they stood, though the agent was walking them away.
TEST_F(CombatTest, ADeadOrDancingEnemyNoLongerWalks) {
  for (bool dancing : {false, true}) {
    SCOPED_TRACE(dancing ? "dancing" : "dead");
    AIController& e = facing(12);
    e.setEnabled(false);  // its own movement step would pick a new destination
    ASSERT_TRUE(e.Ai->setDestination({20, 0, 30}));
    frames(30);
    const Vec3 moving = e.transform().position();
    // Without this check an enemy that had never set off would pass the test as well.
    ASSERT_GT(glm::length(e.Ai->velocity()), 1.0f) << "walking when it stops";
    if (dancing)
      e.Dance();
    else
      e.TakeDamage({}, {}, 60);
    // Five seconds show any creeping, yet fall short of the ten at which a dead enemy is removed,
    // so e is still valid below.
    frames(static_cast<int>(5 / kDt));
    EXPECT_LT(math::distance(e.transform().position(), moving), 0.05f);
    world.destroy(e.object());
    world.destroy(*player);
    frame();
  }
}

TEST_F(CombatTest, CoinsArePaidFiveSecondsAfterDeathAndTheEnemyIsGoneAtTen) {
  // A fresh store, so no rank-up intervenes.
  MemoryPreferenceStore& store = headless.prefs;
  auto& data = world.createObject("PlayerData").addComponent<SavePlayerData>();
  auto& match = world.createObject("GameController").addComponent<GameController>();
  AIController& e = facing();
  frame();
  const int before = data.coin;
  // Unlike the plain reference e, this one turns false when the enemy is destroyed, so it can be
  // tested after ten seconds.
  Ref<AIController> ref = &e;
  e.TakeDamage({}, {}, 60);
  EXPECT_TRUE(e.rig->isKinematic());
  EXPECT_FALSE(e.AimIk->enabled());
  // The waits add up to 4.9, 5.1, 9.9 and 10.2 seconds after the death, one on either side of both
  // deadlines.
  frames(static_cast<int>(4.9 / kDt));
  EXPECT_EQ(data.coin, before);
  EXPECT_TRUE(e.getComponent<CapsuleCollider>()->enabled());
  frames(static_cast<int>(0.2 / kDt));
  EXPECT_EQ(data.coin, before + 15);
  EXPECT_FALSE(e.getComponent<CapsuleCollider>()->enabled());
  frames(static_cast<int>(4.8 / kDt));
  EXPECT_TRUE(ref);
  frames(static_cast<int>(0.3 / kDt));
  EXPECT_FALSE(ref);
  EXPECT_EQ(store.getInt("Coin"), before + 15) << "saved";
  (void)match;
}

TEST_F(CombatTest, LeavingBeforeTheCoinsArriveSettlesThemOnceAndOnlyForTheDead) {
  auto& data = world.createObject("PlayerData").addComponent<SavePlayerData>();
  auto& match = world.createObject("GameController").addComponent<GameController>();
  AIController& dead = facing();
  AIController& alive = enemy({4, 0, 10}, 180);
  frame();
  match.enemy = {&dead, &alive};
  const int before = data.coin;
  dead.TakeDamage({}, {}, 60);
  frames(static_cast<int>(1 / kDt));
  match.SettleRewards();
  EXPECT_EQ(data.coin, before + 15) << "the dead one's coins, at once";
  EXPECT_TRUE(dead.coinPaid);
  EXPECT_FALSE(alive.coinPaid);
  match.SettleRewards();
  // With the second above this reaches 5.5 s, past the moment when the death routine would pay.
  // coinPaid, set by the first settlement, must hold back both that routine and the second call.
  frames(static_cast<int>(4.5 / kDt));
  EXPECT_EQ(data.coin, before + 15) << "its death routine pays nothing more";
}

TEST_F(CombatTest, TheAimSolverWeighsInWhileFiringAndDropsAtOnce) {
  AIController& e = facing(12);
  e.action = true;
  frames(3);
  ASSERT_TRUE(e.anim->getBool("Aim"));
  float last = 0;
  bool rising = true;
  for (int i = 0; i < 60; ++i) {
    frame();
    // Frames outside a firing state are left out of the comparison. If no firing frame came up,
    // last would stay 0 and the check for more than 0.9 would fail.
    if (!e.anim->getCurrentStateInfo(2).isTag("Shooting")) continue;
    rising = rising && e.AimIk->solver.weight >= last;
    last = e.AimIk->solver.weight;
  }
  EXPECT_TRUE(rising);
  EXPECT_GT(last, 0.9f);
  EXPECT_FLOAT_EQ(e.lookAt->solver.weight, 1);
  e.TakeDamage({}, {}, 100);
  frame();
  // A single frame after the death the weight is exactly 0: it rises step by step but does not
  // fade out.
  EXPECT_FLOAT_EQ(e.AimIk->solver.weight, 0);
}

TEST_F(CombatTest, AStrafeIsDrawnAfterAPauseWithinTheSideSpeed) {
  AIController& e = facing();
  e.setEnabled(false);  // its own fighting would start the routine again
  e.sideSpeed = 0.5f;
  e.sided = false;
  e.startRoutine(e.side());
  // 0.39 s is 23.4 frames, cut to 23, so sided must stay false for at least 0.38 s. By about 2.1 s
  // in all the strafe must have been drawn.
  frames(static_cast<int>(0.39 / kDt));
  EXPECT_FALSE(e.sided);
  frames(static_cast<int>(1.7 / kDt));
  EXPECT_TRUE(e.sided);
  EXPECT_LE(std::abs(e.h), 0.5f);
}

TEST_F(CombatTest, WhenThePlayerHasDiedTheEnemyDancesDropsItsWeaponAndStops) {
  AIController& e = facing(12);
  e.action = true;
  frames(3);
  health->CurHealth = -1;
  frame();
  // One frame is enough for the enemy to notice the death and disable itself.
  EXPECT_FALSE(e.enabled());
  EXPECT_EQ(e.anim->getInteger("Weapon"), 0);
  EXPECT_FALSE(e.anim->getBool("Aim"));
  ASSERT_TRUE(e.OwnWeapon);
  EXPECT_EQ(e.OwnWeapon->transform().parent(), nullptr);
  frames(10);
  // After ten frames the animator may still be blending, in which case the dance is the next state
  // and not yet the current one.
  EXPECT_TRUE(e.anim->getCurrentStateInfo(0).isName("Dance") ||
              e.anim->getNextStateInfo(0).isName("Dance"));
  const Quat turned = e.transform().rotation();
  frames(30);
  EXPECT_LT(math::angle(e.transform().rotation(), turned), 1e-3f) << "no longer turns";
  // It can still be killed.
  e.TakeDamage({}, {}, 60);
  // The component is disabled by now, yet a direct TakeDamage call must still work.
  EXPECT_NE(e.anim->getInteger("die"), 0);
}

}  // namespace
}  // namespace zf::test
