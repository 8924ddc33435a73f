// The player's health: helmet armour taking whole hits, the strict death threshold and the death
// sequence run once in its order, test mode, the aid-kit request and the healing cycle, the
// carried ammunition with its caps and the refill of an empty reserve.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/AIController.h"
#include "player/ClothManager.h"
#include "support/game/ArsenalWorld.h"

namespace zf::test {

// Stand-ins for the behaviours the death switches off; each notes when that happens and what
// the manager looked like then.
std::vector<std::string>* g_offOrder = nullptr;
// Asked at the moment the shooting goes off, not when it is set, so the answer tells whether the
// sound came first. Null outside the stretch a test watches.
std::function<bool()>* g_dyingPlayed = nullptr;
void noteOff(const Behaviour& b, const char* name) {
  // Behaviours also go off when no test is watching; without a list nothing is noted.
  if (!g_offOrder) return;
  // The suffix marks a player whose BasicBehaviour is absent or already disabled, so the list of
  // names also shows where the manager's own switch-off falls between the others.
  const auto* manager = b.getComponent<BasicBehaviour>();
  g_offOrder->push_back(std::string(name) +
                        (manager && manager->enabled() ? "" : " (manager off)"));
}
class OrderedShoot : public ShootBehaviour {
  ZF_COMPONENT(OrderedShoot, ShootBehaviour)
 public:
  // The fall, the drop and the dying sound come before any control goes off.
  void onDisable() override {
    // Each condition has to hold at the instant of the switch-off. The null checks come first in
    // the chain, so a missing animator or predicate yields the plain "shoot", which fails the
    // comparison in the test.
    const auto* anim = getComponent<Animator>();
    noteOff(*this,
            anim && anim->getBool("Die") && activeWeapon == 0 && g_dyingPlayed && (*g_dyingPlayed)()
                ? "shoot after the fall, the drop and the sound"
                : "shoot");
  }
};
class OrderedMove : public MoveBehaviour {
  ZF_COMPONENT(OrderedMove, MoveBehaviour)
 public:
  void onDisable() override { noteOff(*this, "move"); }
};
class OrderedAim : public AimBehaviour {
  ZF_COMPONENT(OrderedAim, AimBehaviour)
 public:
  void onDisable() override { noteOff(*this, "aim"); }
};
class OrderedHealth : public PlayerHealthManager {
  ZF_COMPONENT(OrderedHealth, PlayerHealthManager)
 public:
  void onDisable() override { noteOff(*this, "health"); }
};
ZF_REGISTER(OrderedShoot) {}
ZF_REGISTER(OrderedMove) {}
ZF_REGISTER(OrderedAim) {}
ZF_REGISTER(OrderedHealth) {}

namespace {

// Adds a helmet and a hidden hair object to the armed world's player and gives the health its
// three sounds, so that tests can tell by clip name what was played.
class PlayerHealthManagerTest : public ArsenalWorld {
 protected:
  ClothManager* cloth = nullptr;
  SceneObject* helmet = nullptr;
  SceneObject* hair = nullptr;
  void SetUp() override {
    spawn();
    world.hold();
    cloth = &rig.object->addComponent<ClothManager>();
    helmet = &world.createObject("Helmet", &rig.object->transform());
    hair = &world.createObject("Hair", &rig.object->transform());
    hair->setActive(false);
    cloth->HatsHelmet = {helmet, nullptr, nullptr, hair};
    world.release();
    health->DestroyHelment = Asset<AudioClip>("helmetBroken", engine.assets());
    health->DyingClip = Asset<AudioClip>("deathPlayer", engine.assets());
    health->Medcian = Asset<AudioClip>("heal", engine.assets());
  }
  // Hands the player a weapon with the given bullets and reserve, and returns it so that a test
  // can watch totalBullets change.
  InteractiveWeapon& armed(InteractiveWeapon::BulletType kind, int reserve) {
    WeaponSpec s;
    s.bullets = kind;
    s.reserve = reserve;
    InteractiveWeapon& w = weapon(s);
    take(w);
    return w;
  }
};

TEST_F(PlayerHealthManagerTest, FirstTickSetsFullHealthAndPublishesTheInstance) {
  EXPECT_FLOAT_EQ(health->MaxHealth, 10000);
  EXPECT_FLOAT_EQ(health->CurHealth, 10000);
  EXPECT_EQ(PlayerHealthManager::Instance.get(), health);
  EXPECT_EQ(health->weapons.get(), shooter);
}

struct HitCase {
  const char* name;
  float armour, health;
  bool testMode;
  float hit;
  float armourAfter, healthAfter;
  bool helmetOff, dead;
};

// Armour above 0 absorbs a hit entirely, even one larger than itself: 5 - 50 leaves -45 and the
// health stays at 10000. In test mode the health goes to 100000 before the hit is taken off, so 3
// becomes 99950.
TEST_F(PlayerHealthManagerTest, HitsGoToTheHelmetOrTheHealth) {
  const HitCase cases[] = {
      {"helmet takes the whole hit", 5, 10000, false, 50, -45, 10000, true, false},
      {"armour exactly 0 lets it through", 0, 10000, false, 50, 0, 9950, false, false},
      {"helmet left standing", 100, 10000, false, 40, 60, 10000, false, false},
      {"exactly 0 is alive", 0, 10, false, 10, 0, 0, false, false},
      {"test mode resets first", 0, 3, true, 50, 0, 99950, false, false},
      {"below 0 is dead", 0, 0, false, 0.5f, 0, -0.5f, false, true},  // last: it kills
  };
  for (const auto& c : cases) {
    // The rows share one player. A helmet lost in one row has to be back, and its sound forgotten,
    // before the next is judged.
    helmet->setActive(true);
    audio.clear();
    health->ExtraHelth = c.armour;
    health->CurHealth = c.health;
    health->TestMode = c.testMode;
    health->TakeDamageOne(c.hit);
    EXPECT_FLOAT_EQ(health->ExtraHelth, c.armourAfter) << c.name;
    EXPECT_FLOAT_EQ(health->CurHealth, c.healthAfter) << c.name;
    // One flag checks both effects: the helmet disappears and its breaking sound plays, or neither
    // happens.
    EXPECT_EQ(!helmet->activeSelf(), c.helmetOff) << c.name;
    EXPECT_EQ(!audio.playsOf("helmetBroken").empty(), c.helmetOff) << c.name;
    EXPECT_EQ(health->KILLED, c.dead) << c.name;
  }
}

TEST_F(PlayerHealthManagerTest, DeathRunsOnceAndLaterHitsStillCount) {
  SceneObject& killer = world.createObject("Killer");
  // The controller sits on a child of the object passed as the killer, so the death has to search
  // below that object to stop it.
  auto& enemy = world.createObject("Body", &killer.transform()).addComponent<AIController>();
  take(weapon({}));
  // A health of 0 is still alive; the hit of 1 takes it to -1 and kills. The later hit of 5 then
  // gives -6.
  health->CurHealth = 0;
  health->TakeDamage({0, 0, 0}, {0, 0, 1}, 1, &killer);
  EXPECT_TRUE(health->KILLED);
  EXPECT_FALSE(enemy.enabled()) << "the killer dances and stops";
  EXPECT_TRUE(rig.anim->getBool("Die"));
  EXPECT_EQ(shooter->activeWeapon, 0);
  ASSERT_EQ(audio.playsOf("deathPlayer").size(), 1u);
  EXPECT_FLOAT_EQ(audio.playsOf("deathPlayer")[0].volume, 2);
  for (Behaviour* b : std::vector<Behaviour*>{shooter, rig.move, aim, rig.manager, health})
    EXPECT_FALSE(b->enabled()) << b->classInfo().name;
  // A disabled component still takes hits; the sequence does not run again.
  health->TakeDamageOne(5);
  EXPECT_FLOAT_EQ(health->CurHealth, -6);
  EXPECT_EQ(audio.playsOf("deathPlayer").size(), 1u);
}

// Has its own fixture because the player here is put together from the Ordered subclasses.
class DeathOrderTest : public ArsenalWorld {};

TEST_F(DeathOrderTest, TheDeathSwitchesTheControlsOffInOrderAfterTheFallAndTheSound) {
  rig = makePlayer({0, 0, 0}, false);
  world.hold();
  shooter = &rig.object->addComponent<OrderedShoot>();
  shooter->GunHolder = &rig.object->transform();
  rig.object->addComponent<OrderedMove>();
  rig.object->addComponent<OrderedAim>();
  auto& health = rig.object->addComponent<OrderedHealth>();
  health.DyingClip = Asset<AudioClip>("deathPlayer", engine.assets());
  world.release();
  step(3);
  take(weapon({}));
  std::vector<std::string> order;
  std::function<bool()> played = [this] { return !audio.playsOf("deathPlayer").empty(); };
  // Set only once the player is complete and armed, so the list holds nothing but what the fatal
  // hit causes.
  g_offOrder = &order;
  g_dyingPlayed = &played;
  health.TakeDamageOne(20000);
  // Both pointers refer to locals of this test, while the fixture's world outlives them; a
  // switch-off during its teardown must not reach them.
  g_offOrder = nullptr;
  g_dyingPlayed = nullptr;
  // The suffix on the last entry alone places the manager's switch-off after the aim and before
  // the health.
  EXPECT_EQ(order, (std::vector<std::string>{"shoot after the fall, the drop and the sound", "move",
                                             "aim", "health (manager off)"}));
  EXPECT_TRUE(rig.anim->getBool("Die"));
  EXPECT_EQ(audio.playsOf("deathPlayer").size(), 1u);
  EXPECT_FALSE(rig.manager->enabled());
}

TEST_F(PlayerHealthManagerTest, TheAidKitButtonRefusesWithoutKitsAboveEightyPerCentOrWhileHealing) {
  struct Case {
    const char* name;
    float maxHealth;
    int kits;
    float health;
    bool healing;
    int tappedFramesAgo;  // a first tap this many frames before (0: none)
    int kitsLeft;
  };
  // The limit is a share of MaxHealth, as the rows at 100 and at 10000 show. Where kits drop by
  // one, a single healing ran and the tap under test added no second one.
  for (const Case c :
       {Case{"no kits", 100, 0, 50, false, 0, 0}, Case{"80.5 of 100", 100, 2, 80.5f, false, 0, 2},
        Case{"8,500 of 10,000", 10000, 2, 8500, false, 0, 2},
        Case{"already healing", 100, 2, 50, true, 0, 1},
        Case{"a second tap the next frame", 100, 3, 50, false, 1, 2},
        Case{"a second tap during the blend in", 100, 3, 50, false, 6, 2}}) {
    health->MaxHealth = c.maxHealth;
    health->Aidkits = c.kits;
    health->CurHealth = c.health;
    // Starts the healing state directly, without the button. That state spends the kit by itself,
    // which is why one of the two is gone at the end.
    if (c.healing) {
      rig.anim->play("Healing", 0);
      step();
    }
    if (c.tappedFramesAgo > 0) {
      input.press("Aidkit");
      step(c.tappedFramesAgo);
      // With the flag still false, it cannot be what turns the second tap away; the refusal has to
      // come from something set earlier.
      ASSERT_FALSE(health->addingMedkit) << c.name << ": the first heal has not begun yet";
    }
    // Drops the sound of the first tap, so that any "heal" found below belongs to the second.
    audio.clear();
    input.press("Aidkit");
    step();
    // After an earlier tap "heal" may rightly still be set, so it is checked only in rows without
    // one.
    EXPECT_FALSE(c.tappedFramesAgo == 0 && rig.anim->getBool("heal")) << c.name;
    EXPECT_TRUE(audio.playsOf("heal").empty()) << c.name;
    step(600);  // any healing runs out
    EXPECT_EQ(health->Aidkits, c.kitsLeft) << c.name;
  }
}

TEST_F(PlayerHealthManagerTest,
       HealingPutsTheWeaponAwayTakesAKitHealsAShareOfFullHealthAndTakesTheWeaponBack) {
  take(weapon({}));
  struct Case {
    float maxHealth, before, after;
  };
  // At 100 the kit is the plain +60 from 80; at 10,000 it is +6,000, past full health.
  for (const Case c : {Case{100, 80, 140}, Case{10000, 7000, 13000}, Case{10000, 8000, 14000}}) {
    health->MaxHealth = c.maxHealth;
    health->Aidkits = 2;
    // 80 of 100 and 8000 of 10000 are exactly 80 per cent and are still accepted; only more than
    // that is refused.
    health->CurHealth = c.before;
    audio.clear();
    input.press("Aidkit");
    step();
    EXPECT_EQ(audio.playsOf("heal").size(), 1u) << c.before;
    // The sound comes with the tap, but the healing itself begins only some ticks later. The wait
    // is bounded, so a healing that never starts fails the next check instead of looping.
    for (int i = 0; i < 100 && !health->addingMedkit; ++i)
      step();
    EXPECT_TRUE(health->addingMedkit) << c.before;
    EXPECT_EQ(shooter->activeWeapon, 0);
    EXPECT_FALSE(shooter->enabled());
    step(300);
    EXPECT_FALSE(health->addingMedkit);
    EXPECT_EQ(health->Aidkits, 1);
    EXPECT_FLOAT_EQ(health->CurHealth, c.after) << c.before;
    EXPECT_TRUE(shooter->enabled());
    // Slot 2 is in hand again, which the next round relies on when it checks that the weapon is
    // put away.
    EXPECT_EQ(shooter->activeWeapon, 2);
  }
}

TEST_F(PlayerHealthManagerTest, KitsAndHealingHaveTheirCaps) {
  health->Aidkits = 4;
  health->addAIdkit();
  health->addAIdkit();  // a sixth is not counted
  EXPECT_EQ(health->Aidkits, 5);
  // The kit would add 6000 and give 105990, which is cut to 100000.
  health->CurHealth = 99990;
  health->addHealth();
  EXPECT_FLOAT_EQ(health->CurHealth, 100000);  // capped above MaxHealth
}

TEST_F(PlayerHealthManagerTest, AmmunitionIsCappedPerKind) {
  struct Case {
    int kind, size, cap;
  };
  // 500 is above every cap, so each kind ends at its own limit.
  for (const Case c : {Case{0, 500, 400}, Case{1, 500, 350}, Case{2, 500, 300}, Case{3, 500, 250},
                       Case{4, 500, 100}}) {
    health->addAmmo(c.kind, c.size);
    EXPECT_EQ(*health->carried(c.kind), c.cap) << c.kind;
  }
  health->Ammo_9 = 10;
  // An unknown kind must be ignored, not fall through to one of the real counters.
  health->addAmmo(7, 50);  // names no kind
  EXPECT_EQ(health->Ammo_9, 10);
}

// With 25 shells carried, one batch of 10 goes to the gun and 15 stay. Only a reserve of 0
// triggers a refill, so the 30 further ticks change nothing.
TEST_F(PlayerHealthManagerTest, AnEmptyReserveIsRefilledInBatchesOnTheTenthTick) {
  InteractiveWeapon& shotgun = armed(InteractiveWeapon::Ammo_12Guage, 0);
  health->addAmmo(InteractiveWeapon::Ammo_12Guage, 25);
  step(10);
  EXPECT_EQ(shotgun.totalBullets, 10);
  EXPECT_EQ(health->Ammo_12Guage, 15);
  step(30);  // the reserve is above 0: nothing more moves
  EXPECT_EQ(shotgun.totalBullets, 10);
  EXPECT_EQ(health->Ammo_12Guage, 15);
  // Empties the reserve again. With 4 shells left, less than a batch, the refill takes just those
  // and the carried count stops at 0.
  shooter->FillBullets(0);
  health->Ammo_12Guage = 4;
  // Called directly, the refill does not wait for the tenth tick.
  health->fillAmmoToGun();
  EXPECT_EQ(shotgun.totalBullets, 4);
  EXPECT_EQ(health->Ammo_12Guage, 0);
}

// The batch depends on the kind of bullet: 60 of the 100 go over here, where the shotgun gets 10.
TEST_F(PlayerHealthManagerTest, RiflesRefillSixtyAtATime) {
  InteractiveWeapon& rifle = armed(InteractiveWeapon::Ammo_556, 0);
  health->addAmmo(InteractiveWeapon::Ammo_556, 100);
  health->fillAmmoToGun();
  EXPECT_EQ(rifle.totalBullets, 60);
  EXPECT_EQ(health->Ammo_556, 40);
}

}  // namespace
}  // namespace zf::test
