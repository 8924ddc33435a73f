/*
 * Tests the life cycle of a target dummy: damage lowers its health, death starts a fall that
 * advances with game time, and Revive restores the health and lets the dummy stand up again. State
 * such as dead and health changes at once in the call, while the pose needs frames to follow, so
 * the tests run frames before they look at the fall or the up vector.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/kit/TargetDummy.h"
#include "core/math/Math.h"
#include "support/TestWorld.h"

namespace zf::test {
namespace {

class TargetDummyTest : public TestWorld {
 protected:
  SceneObject& object = world.createObject("Dummy");
  TargetDummy& dummy = object.addComponent<TargetDummy>();

  void hit(float damage) { dummy.TakeDamage({0, 1, 0}, {0, 0, 1}, damage); }
};

TEST_F(TargetDummyTest, DiesOnceItsHealthReachesZero) {
  struct Case {
    const char* what;
    std::vector<float> hits;
    bool dead;
    float health;
  };
  const Case cases[] = {
      {"untouched", {}, false, 100},
      {"one point left", {50, 49}, false, 1},
      {"exactly used up", {50, 50}, true, 0},
      {"overkill", {150}, true, 0},
      {"hits after death are ignored", {100, 30}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one dummy, so each starts from full health and a cleared dead flag, whatever
    // the previous case left behind.
    dummy.Revive();
    for (float d : c.hits)
      hit(d);
    EXPECT_EQ(dummy.dead, c.dead);
    // Health stops at zero: 100 - 150 gives 0, not -50, and the hit of 30 after death leaves it
    // there.
    EXPECT_FLOAT_EQ(dummy.health, c.health);
  }
}

TEST_F(TargetDummyTest, FallsBackwardsOverFallTimeAndStandsUpAsPlaced) {
  SceneObject& turned = world.createObject("Turned");
  turned.transform().setLocalEulerAngles({0, 90, 0});        // faces +x
  TargetDummy& placed = turned.addComponent<TargetDummy>();  // takes the placement as upright
  placed.fallTime = 0.3f;

  placed.TakeDamage({}, {}, 1000);
  EXPECT_TRUE(placed.dead);
  frames(9);  // 0.15 s: half way
  // 9 frames of 1/60 s are 0.15 s, which is half of the 0.3 s fall time.
  EXPECT_NEAR(placed.fallen(), 0.5f, 1e-3f);
  frames(20);
  // 29 frames make about 0.48 s, well past the fall time, so the value must stop at exactly 1.
  EXPECT_EQ(placed.fallen(), 1.0f);
  // The top went away from where it faced.
  const Vec3 up = turned.transform().up();
  // It faces +x, so falling backwards lays its top towards -x.
  EXPECT_NEAR(up.x, -1, 1e-4f);
  EXPECT_NEAR(up.y, 0, 1e-4f);

  placed.Revive();
  EXPECT_FALSE(placed.dead);
  EXPECT_FLOAT_EQ(placed.health, placed.maxHealth);
  frames(20);
  EXPECT_EQ(placed.fallen(), 0.0f);
  EXPECT_LT(math::angle(turned.transform().localRotation(), math::euler(0, 90, 0)), 0.01f);
}

TEST_F(TargetDummyTest, TheFallStandsStillWhilePaused) {
  dummy.Kill();
  world.clock().setTimeScale(0);
  frames(30);
  // The dummy is already dead here, but its fall advances on scaled time and has not begun to
  // move.
  EXPECT_EQ(dummy.fallen(), 0.0f);
  world.clock().setTimeScale(1);
  frames(30);
  EXPECT_EQ(dummy.fallen(), 1.0f);
}

TEST_F(TargetDummyTest, ReviveRestoresTheConfiguredFullHealth) {
  dummy.maxHealth = 40;
  dummy.Kill();
  EXPECT_TRUE(dummy.dead);
  EXPECT_FLOAT_EQ(dummy.health, 0);
  dummy.Revive();
  EXPECT_FLOAT_EQ(dummy.health, 40);
  hit(40);
  EXPECT_TRUE(dummy.dead);
}

TEST_F(TargetDummyTest, ADummySetDeadInTheSceneStartsLyingWithNoHealth) {
  world.hold();  // as the loader does: fields are set before the dummy is created
  SceneObject& o = world.createObject("Lying");
  TargetDummy& d = o.addComponent<TargetDummy>();
  d.dead = true;
  world.release();
  // No frame has run since the release, so the lying pose and the zero health must come from the
  // creation itself.
  EXPECT_EQ(d.fallen(), 1.0f);
  EXPECT_FLOAT_EQ(d.health, 0);
  // An unturned dummy faces +z, so lying on its back points its top along -z.
  EXPECT_NEAR(o.transform().up().z, -1, 1e-4f);
  d.Revive();
  frames(30);
  EXPECT_NEAR(o.transform().up().y, 1, 1e-4f);
}

TEST_F(TargetDummyTest, TheBaseTakesHitsWithoutEffect) {
  HealthManager& base = world.createObject("Base").addComponent<HealthManager>();
  HealthManager& asBase = dummy;
  base.TakeDamage({}, {}, 10);
  // 100 is the dummy's full health, so this single hit is enough to kill it if the call reaches
  // the override.
  asBase.TakeDamage({}, {}, 100);  // the shooter's view: the override runs
  EXPECT_TRUE(dummy.dead);
}

}  // namespace
}  // namespace zf::test
