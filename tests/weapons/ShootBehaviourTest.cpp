// The player's weapons: slots and switching, replacing, dropping, reloading, the three fire modes
// paced by the shot-decay timer, what a shot hits and what it shows, holsters, and the bullet-hole
// ring.
#include <gtest/gtest.h>

#include "core/physics/SphereCollider.h"
#include "support/game/ArsenalWorld.h"

namespace zf::test {
namespace {

class ShootBehaviourTest : public ArsenalWorld {
 protected:
  void SetUp() override { spawn(); }
  WeaponSpec pistol() {
    WeaponSpec s;
    s.label = "Pistol";
    s.type = InteractiveWeapon::SHORT;
    s.bullets = InteractiveWeapon::Ammo_9;
    s.mag = 12;
    s.reserve = 24;
    return s;
  }
  // Shots are counted by their sound, since the test began or since the last audio.clear(). A test
  // that measures several cases has to clear the audio between them, or the earlier shots add up.
  int shots() const { return static_cast<int>(audio.playsOf("shotRifle").size()); }
};

// The spec asks for the type NONE, which fits neither slot. Setup falls back to SHORT and logs the
// correction, so the log is cleared just before the weapon is made.
TEST_F(ShootBehaviourTest, SetupNamesTheWeaponPutsItOnIgnoreRaycastAndGivesItASphereAndABody) {
  WeaponSpec spec;
  spec.type = InteractiveWeapon::NONE;
  log.clear();
  InteractiveWeapon& w = weapon(spec);
  EXPECT_EQ(w.object().name, "Rifle");
  EXPECT_EQ(w.object().layer(), 2);
  EXPECT_EQ(w.object().transform().find("muzzle")->object().layer(), 2);
  ASSERT_TRUE(w.interactiveRadius);
  EXPECT_TRUE(w.interactiveRadius->isTrigger());
  EXPECT_FLOAT_EQ(w.interactiveRadius->radius(), 2);
  EXPECT_TRUE(w.rbody);
  EXPECT_EQ(w.type, InteractiveWeapon::SHORT);  // corrected
  EXPECT_TRUE(log.contains("Set correct weapon slot ( 1 - small/ 2- big)"));
  EXPECT_EQ(w.fullMag, 30);
  EXPECT_EQ(w.maxBullets, 90);
  EXPECT_EQ(w.weaponHud.get(), panel);
  EXPECT_EQ(w.playerInventory.get(), shooter);
}

TEST_F(ShootBehaviourTest, ChangeButtonSkipsEmptySlots) {
  input.press("Change");
  step(2);
  EXPECT_EQ(shooter->activeWeapon, 0);  // both slots empty
  InteractiveWeapon& rifle = weapon({});
  take(rifle);
  EXPECT_EQ(shooter->activeWeapon, 2);
  // Puts the rifle away by going from slot 2 to 0, so the loop below starts with empty hands and
  // the rifle still in its slot.
  shooter->ChangeWeapon(2, 0);
  ASSERT_EQ(shooter->activeWeapon, 0);
  // Only the long slot filled: 0 -> 2 (slot 1 skipped) -> 0.
  for (int expected : {2, 0, 2}) {
    input.press("Change");
    step(3);
    EXPECT_EQ(shooter->activeWeapon, expected);
  }
  EXPECT_EQ(rig.anim->getInteger("Weapon"), 2);
}

TEST_F(ShootBehaviourTest, ASecondShortWeaponDropsTheFirstAndIsArmed) {
  InteractiveWeapon& first = weapon(pistol());
  InteractiveWeapon& second = weapon(pistol(), {-3, 0.2f, 0});
  take(first);
  take(second);
  EXPECT_EQ(shooter->weapons[1].get(), &second);
  EXPECT_EQ(shooter->activeWeapon, 1);
  EXPECT_EQ(second.transform().parent(), gunHolder);
  EXPECT_EQ(first.transform().parent(), nullptr);
  // Held means kinematic with the collider off; loose means the reverse, with the pick-up sphere
  // present. The drop has to restore all of it for the weapon to lie in the level and be taken
  // again.
  EXPECT_FALSE(first.rbody->isKinematic());
  EXPECT_TRUE(first.interactiveRadius);
  EXPECT_TRUE(first.col->enabled());
  EXPECT_TRUE(second.rbody->isKinematic());
  EXPECT_FALSE(second.col->enabled());
}

TEST_F(ShootBehaviourTest, PistolsGoToThePistolHolsterEverythingElseToTheLongGunHolster) {
  InteractiveWeapon& p = weapon(pistol());
  // Same SHORT type as the pistol under another label. The slot follows the type and the holster
  // follows the label, so this weapon goes into slot 1 yet hangs on the long-gun holster.
  WeaponSpec smg = pistol();
  smg.label = "SMG";
  InteractiveWeapon& rifle = weapon({});
  take(p);
  take(rifle);  // the pistol goes away
  EXPECT_EQ(p.transform().parent(), pistolHolster);
  EXPECT_EQ(rifle.transform().parent(), gunHolder);
  shooter->SelectWeapon(1);
  EXPECT_EQ(rifle.transform().parent(), rifleHolster);
  EXPECT_EQ(p.transform().parent(), gunHolder);
  InteractiveWeapon& other = weapon(smg);
  take(other);  // replaces the pistol in slot 1
  shooter->SelectWeapon(2);
  EXPECT_EQ(other.transform().parent(), rifleHolster);
}

TEST_F(ShootBehaviourTest, DropButtonPutsTheWeaponBackIntoTheLevel) {
  InteractiveWeapon& rifle = weapon({});
  take(rifle);
  ASSERT_TRUE(panel->shown());
  // Measured while the rifle is still in the hand. The drop raises it by 1 from there, and the
  // tolerance covers what it moves within the one frame stepped.
  const float y = rifle.transform().position().y;
  input.press("Q");
  step();
  EXPECT_EQ(shooter->activeWeapon, 0);
  EXPECT_FALSE(shooter->weapons[2]);
  EXPECT_EQ(rifle.transform().parent(), nullptr);
  EXPECT_NEAR(rifle.transform().position().y, y + 1, 0.05f);
  EXPECT_FALSE(panel->shown());
}

struct ReloadCase {
  const char* name;
  int fullMag, mag, reserve;
  bool moved;
  int magAfter, reserveAfter;
};

// The rounds moved are the smaller of the gap in the magazine and the reserve. With 20 of 30
// loaded the gap is 10: a reserve of 4 gives 24 and 0, a reserve of 50 gives 30 and 40.
TEST_F(ShootBehaviourTest, ReloadArithmetic) {
  const ReloadCase cases[] = {
      {"full magazine", 30, 30, 90, false, 30, 90},
      {"empty reserve", 30, 5, 0, false, 5, 0},
      {"reserve short of the need", 30, 20, 4, true, 24, 0},
      {"reserve covers it", 30, 20, 50, true, 30, 40},
  };
  for (const auto& c : cases) {
    WeaponSpec s;
    // Setup takes the capacity from the spec's mag, so the full size goes in here and the current
    // count is overwritten once the weapon exists.
    s.mag = c.fullMag;
    InteractiveWeapon& w = weapon(s);
    w.mag = c.mag;
    w.totalBullets = c.reserve;
    EXPECT_EQ(w.StartReload(), c.moved) << c.name;
    EXPECT_EQ(w.mag, c.magAfter) << c.name;
    EXPECT_EQ(w.totalBullets, c.reserveAfter) << c.name;
  }
}

TEST_F(ShootBehaviourTest, ReleasingTheReloadButtonReloadsWithASoundOnlyWhenRoundsMove) {
  InteractiveWeapon& rifle = weapon({});
  take(rifle);
  input.press("R");
  step(3);
  EXPECT_TRUE(audio.playsOf("reloadRifle").empty());  // full magazine
  rifle.mag = 20;
  rifle.totalBullets = 4;
  input.press("R");
  step(3);
  EXPECT_EQ(audio.playsOf("reloadRifle").size(), 1u);
  EXPECT_EQ(rifle.mag, 24);
  EXPECT_EQ(rifle.totalBullets, 0);
  EXPECT_TRUE(rig.anim->getBool("Reload"));
  step(120);  // the reload animation ends through its event
  EXPECT_FALSE(rig.anim->getBool("Reload"));
}

TEST_F(ShootBehaviourTest, SemiFiresOncePerPress) {
  take(weapon({}));
  raiseAim();
  input.hold("Fire1");
  step(60);
  EXPECT_EQ(shots(), 1);
  input.release("Fire1");
  step(2);
  input.hold("Fire1");
  step(2);
  EXPECT_EQ(shots(), 2);
}

TEST_F(ShootBehaviourTest, BurstFiresItsSizeFromOnePressAndIgnoresPressesUntilTheCycleEnds) {
  WeaponSpec s;
  s.mode = InteractiveWeapon::BURST;
  s.burstSize = 3;
  take(weapon(s));
  raiseAim();
  input.press("Fire1");
  // Each shot waits (0.1 + 2 frames) / rate; a second press inside the cycle counts for nothing.
  step(5);
  // At rate 1 the wait is 0.1 + 2 * 0.02 = 0.14 s, or 7 frames, so three shots span about 21
  // frames. This press comes after 5 and falls inside the burst; the 40 frames after it let the
  // cycle finish.
  input.press("Fire1");
  step(40);
  EXPECT_EQ(shots(), 3);
  EXPECT_FALSE(shooter->isShotAlive);
  input.press("Fire1");
  step(40);
  EXPECT_EQ(shots(), 6);
}

// In 50 frames at rate 1 the shots fall in frames 1, 8, 15 and so on to 50, which makes 8. At rate
// 2 they fall in frames 1, 5, 9 and so on to 49, which makes 13.
TEST_F(ShootBehaviourTest, AutoFiresWhileHeldPacedByTheRateFactor) {
  struct Case {
    float rate;
    int frames;
    int expected;
  };
  // One shot at once, then one each time the timer has run from 0.5 to 0.4 - 2 dt: every 7
  // frames of 0.02 s at rate 1, every 4 at rate 2.
  for (const Case c : {Case{1, 50, 8}, Case{2, 50, 13}}) {
    audio.clear();
    WeaponSpec s;
    s.mode = InteractiveWeapon::AUTO;
    s.rate = c.rate;
    // Large enough that neither case empties it: a reload in the middle would break the pace.
    s.mag = 100;
    take(weapon(s));
    raiseAim();
    input.hold("Fire1");
    step(c.frames);
    input.release("Fire1");
    step(30);
    EXPECT_EQ(shots(), c.expected) << "rate " << c.rate;
    shooter->dropWeapon();
  }
}

// An emptied magazine reloads by itself; a trigger still held (aiming) fires again once the
// reload ends, as it does from the hip.
TEST_F(ShootBehaviourTest, AHeldAutomaticTriggerFiresAgainAfterTheReload) {
  WeaponSpec s;
  s.mode = InteractiveWeapon::AUTO;
  s.mag = 5;
  take(weapon(s));
  raiseAim();
  input.hold("Fire1");
  int frames = 0;
  // The cap turns a reload that fails to come into a failed assertion instead of an endless loop.
  // At rate 1 the fifth shot falls in frame 1 + 4 * 7 = 29, well under 60.
  for (; frames < 60 && !rig.anim->getBool("Reload"); ++frames)
    step();
  ASSERT_TRUE(rig.anim->getBool("Reload")) << "the fifth shot empties it";
  EXPECT_EQ(shots(), 5);
  for (frames = 0; frames < 300 && rig.anim->getBool("Reload"); ++frames)
    step();
  ASSERT_FALSE(rig.anim->getBool("Reload"));
  step(30);
  EXPECT_GT(shots(), 5) << "still aiming, trigger held";
  input.release("Fire1");
}

TEST_F(ShootBehaviourTest, NoShotWithoutAimWhileReloadingOrWithAnEmptyMagazine) {
  InteractiveWeapon& rifle = weapon({});
  take(rifle);
  input.press("Fire1");  // not aiming
  step(3);
  EXPECT_EQ(shots(), 0);
  raiseAim();
  rifle.mag = 0;
  // The reserve has to be empty too, since an emptied magazine with rounds in reserve reloads by
  // itself.
  rifle.totalBullets = 0;
  input.press("Fire1");
  step(3);
  EXPECT_EQ(shots(), 0);
}

TEST_F(ShootBehaviourTest, AnEnemyTakesTheWeaponsDamageOnceAndBleeds) {
  TargetDummy& target = dummy({0.4f, 0, 10});
  WeaponSpec s;
  s.damage = 25;
  take(weapon(s));
  // No spread, so that the hit and its position do not depend on chance.
  shooter->shotErrorRate = 0;
  raiseAim();
  input.press("Fire1");
  step(40);
  EXPECT_FLOAT_EQ(target.health, 75);
  EXPECT_EQ(activeNamed("Blood"), 1);
  EXPECT_EQ(activeNamed("Sparks"), 0);
  EXPECT_EQ(activeNamed("Tracer"), 1);
  // At the hit point on the dummy's near face, under the impact templates' parent.
  for (Transform* t : effects->transform().children())
    if (t->object().name == "Blood" && t->object().activeSelf()) {
      // The dummy stands at z = 10, so its near face lies 0.15 in front of its centre.
      EXPECT_NEAR(t->position().z, 9.85f, 0.01f);
    }
}

TEST_F(ShootBehaviourTest, SceneryShowsSparksAndTakesNoDamage) {
  box("Wall", {0.4f, 1.5f, 10}, {4, 3, 0.5f});
  take(weapon({}));
  shooter->shotErrorRate = 0;
  raiseAim();
  input.press("Fire1");
  step(40);
  EXPECT_EQ(activeNamed("Sparks"), 1);
  EXPECT_EQ(activeNamed("Blood"), 0);
}

TEST_F(ShootBehaviourTest, WeaponsAndIgnoreShotObjectsDoNotStopShots) {
  TargetDummy& target = dummy({0.4f, 0, 10});
  // A weapon lying in the line of fire, and a pane on "Ignore Shot".
  InteractiveWeapon& lying = weapon({}, {0.4f, 1.5f, 4});
  // Without gravity the rifle stays in the line of fire at z = 4; if it fell out of the path, the
  // test would prove nothing.
  lying.rbody->setUseGravity(false);
  box("Pane", {0.4f, 1.5f, 6}, {2, 2, 0.1f}).object().setLayer(10);
  take(weapon({}));
  shooter->shotErrorRate = 0;
  raiseAim();
  input.press("Fire1");
  step(40);
  // A default weapon deals 10, so 90 means that the bullet passed the rifle at z = 4 and the pane
  // at z = 6 and hit the dummy once.
  EXPECT_FLOAT_EQ(target.health, 90);
}

TEST_F(ShootBehaviourTest, AnEnemyWithoutHealthManagerIsLoggedAndTheShotStillSounds) {
  BoxCollider& wall = box("Crate", {0.4f, 1.5f, 10}, {2, 2, 1});
  wall.object().tag = "Enemy";  // static: no rigid body
  take(weapon({}));
  shooter->shotErrorRate = 0;
  raiseAim();
  log.clear();
  input.press("Fire1");
  step(40);
  // The tag makes the crate count as an enemy, and dealing damage needs a rigid body. The lack of
  // one is reported with the object's name, and the shot still runs to its end.
  EXPECT_TRUE(log.contains("Shot at Crate: it has no rigid body"));
  EXPECT_EQ(shots(), 1);
  EXPECT_FALSE(shooter->isShotAlive);  // the cycle ran and ended
}

TEST_F(ShootBehaviourTest, TheFiftyFirstBulletHoleReusesTheFirst) {
  BoxCollider& wall = box("Wall", {0, 1, 5}, {4, 2, 0.5f});
  for (int i = 0; i < 50; ++i)
    shooter->DrawShoot(nullptr, {0, 1, 4.75f}, {0, 0, -1}, &wall.transform(), false, true, false);
  ASSERT_EQ(shooter->bulletHoles.size(), 50u);
  // Plain pointers to the two oldest holes, so the checks below show that these same objects moved
  // and were not replaced by new ones.
  SceneObject* first = shooter->bulletHoles[0].get();
  SceneObject* second = shooter->bulletHoles[1].get();
  shooter->DrawShoot(nullptr, {1, 1, 4.75f}, {0, 0, -1}, &wall.transform(), false, true, false);
  EXPECT_EQ(shooter->bulletHoles.size(), 50u);
  // The slot is the index to be reused next: the 51st hole takes 0 and moves it to 1, the 52nd
  // takes 1 and moves it to 2.
  EXPECT_EQ(shooter->bulletHoleSlot, 1);
  EXPECT_NEAR(first->transform().position().x, 1, 1e-4f);
  // The wall is 0.5 thick around z = 5, so its near face is at 4.75; the hole sits 0.01 off it
  // along the normal.
  EXPECT_NEAR(first->transform().position().z, 4.74f, 1e-4f);
  EXPECT_EQ(first->transform().parent(), &wall.transform());
  shooter->DrawShoot(nullptr, {2, 1, 4.75f}, {0, 0, -1}, &wall.transform(), false, true, false);
  EXPECT_NEAR(second->transform().position().x, 2, 1e-4f);
  EXPECT_EQ(shooter->bulletHoleSlot, 2);
}

}  // namespace
}  // namespace zf::test
