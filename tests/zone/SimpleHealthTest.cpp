/*
 * Checks the damage that the zone deals to a player outside its circle, against a real Zone and
 * PlayerHealthManager. The frame tick compares the player's position with CurrentSafeZone and
 * lowers CurHealth, which is what lost() observes; DoDamage, called directly, lowers the
 * component's own Health and writes the text. Both take their amount from the zone's CurStep. The
 * zone singleton's shutting-down flag is static and outlives a test's world, so the test that
 * destroys the zone clears it at its end.
 */
#include <gtest/gtest.h>

#include "health/PlayerHealthManager.h"
#include "zone/SimpleHealth.h"
#include "zone/ZoneWorld.h"

namespace zf::test {
namespace {

// Deriving from the singleton gives access to its inherited flag.
struct ZoneShutdown : Singleton<Zone> {
  static void clear() { m_ShuttingDown = false; }
};

// A standing zone (no schedule running) of radius 10 round the origin, and the player with its
// health and the zone damage.
class SimpleHealthTest : public ZoneWorld {
 protected:
  SceneObject* player = nullptr;
  PlayerHealthManager* health = nullptr;
  SimpleHealth* damage = nullptr;
  Text* healthText = nullptr;
  float full = 0;  // the player's health after its first tick

  void SetUp() override {
    makeZone(6, {}, {});
    zone->ResetupZoneCirclesOnStart = false;
    zone->StartupTheZoneOnStart = false;
    zone->CurrentSafeZone = {{0, 0, 0}, 10};
    healthText = &world.createObject("HealthText").addComponent<Text>();
    player = &world.createObject("Player");
    health = &player->addComponent<PlayerHealthManager>();
    damage = &player->addComponent<SimpleHealth>();
    damage->zonePrefab = &zone->object();
    damage->HealthText = healthText;
    // The first tick has to run before full is read. The player stands at the origin, inside the
    // circle, so this frame costs no health.
    frame();
    full = health->CurHealth;
  }
  void moveTo(Vec3 p) { player->transform().setPosition(p); }
  float lost() const { return full - health->CurHealth; }
};

TEST_F(SimpleHealthTest, FirstTickKeepsTheZoneAliveAndTagsIt) {
  EXPECT_EQ(SimpleHealth::Instance.get(), damage);
  EXPECT_EQ(damage->temp.size(), 1u);
  EXPECT_EQ(damage->temp[0].get(), &zone->object());
  EXPECT_EQ(zone->object().tag, "zoneTT");
  EXPECT_EQ(zone->object().sceneHandle(), world.keptSceneHandle());
  EXPECT_EQ(damage->ZonePrefabsss.get(), zone);
  EXPECT_EQ(healthText->text, "Health: <color=green>100</color>");
}

// Distance is measured on the ground plane and the edge counts as inside: (6, -8) is exactly 10
// away and safe, while (-8, 6.1) is about 10.06 away and hurts, whatever the height.
TEST_F(SimpleHealthTest, OnTheCircleAndAboveOrBelowItIsSafe) {
  struct Case {
    Vec3 at;
    bool hurt;
  };
  const Case cases[] = {
      {{10, 0, 0}, false},    {{6, 0, -8}, false},    {{0, 500, 0}, false},
      {{-6, -300, 8}, false}, {{10.01f, 0, 0}, true}, {{-8, 90, 6.1f}, true},
  };
  for (const Case& c : cases) {
    const float before = health->CurHealth;
    moveTo(c.at);
    frames(3);
    EXPECT_EQ(health->CurHealth < before, c.hurt) << c.at.x << ", " << c.at.y << ", " << c.at.z;
    moveTo({0, 0, 0});
    runSeconds(1.1);  // any wait runs out
  }
}

// Hits fall at 0, 1, 2 and 3 s after stepping out, so 1.5 s outside gives 2 and 3.5 s gives 4.
TEST_F(SimpleHealthTest, OneHitASecondWhileOutsideCountingTheFirstAtOnce) {
  struct Case {
    double outFor;
    int hits;
  };
  // Back inside during the wait: the hit dealt stays, no other follows.
  const Case cases[] = {{kDt, 1}, {0.5, 1}, {1.5, 2}, {3.5, 4}};
  for (const Case& c : cases) {
    const float before = health->CurHealth;
    moveTo({30, 0, 0});
    frame();
    EXPECT_EQ(before - health->CurHealth, 1) << "in the frame it is found outside";
    runSeconds(c.outFor - kDt);
    moveTo({0, 0, 0});
    runSeconds(3);
    EXPECT_EQ(before - health->CurHealth, c.hits) << "outside for " << c.outFor << " s";
  }
}

TEST_F(SimpleHealthTest, EachHitIsTheZoneStepPlusOne) {
  for (int step : {0, 1, 5}) {
    zone->CurStep = step;
    const float before = health->CurHealth;
    moveTo({30, 0, 0});
    frame();
    EXPECT_EQ(before - health->CurHealth, step + 1) << "step " << step;
    moveTo({0, 0, 0});
    runSeconds(1.1);
  }
}

TEST_F(SimpleHealthTest, HitsGrowFromOneInTheFirstWaitToSixAfterTheFifthShrink) {
  zone->FirstZoneCircle = {&circle("First", {0, 0, 0}, 30)};
  zone->LastZoneCircle = {&circle("Last", {0, 0, 0}, 10)};
  // SetUp turned off both automatic starts, so the circles are built by hand first and the wait is
  // started after. Six circles mean five shrinks, which leaves CurStep at 5 and the hit at 6.
  zone->SetupCircles();
  zone->StartWaitingForNewSafeZone();
  moveTo({100, 0, 0});
  frame();
  EXPECT_EQ(lost(), 1);
  while (count("End") == 0)
    frame();
  EXPECT_EQ(zone->CurStep, 5);
  moveTo({0, 0, 0});
  // Lets the wait from the last hit run out, so that the next step outside is hit at once.
  runSeconds(1.1);
  const float before = health->CurHealth;
  moveTo({100, 0, 0});
  frame();
  EXPECT_EQ(before - health->CurHealth, 6);
}

TEST_F(SimpleHealthTest, APauseLetsOneHitThroughAndTheWaitResumesWhereItStopped) {
  moveTo({30, 0, 0});
  runSeconds(0.5);
  EXPECT_EQ(lost(), 1);
  world.clock().setTimeScale(0);
  frames(600);
  EXPECT_EQ(lost(), 1);
  world.clock().setTimeScale(1);
  runSeconds(0.4);
  EXPECT_EQ(lost(), 1);
  // This makes 0.5 + 0.4 + 0.2 = 1.1 s of game time since the first hit; the 600 paused frames add
  // nothing.
  runSeconds(0.2);
  EXPECT_EQ(lost(), 2);

  // Stepping out while paused: one hit, then nothing until time moves again.
  moveTo({0, 0, 0});
  runSeconds(1.1);
  world.clock().setTimeScale(0);
  moveTo({30, 0, 0});
  frames(600);
  EXPECT_EQ(lost(), 3);
}

// The loss is the step plus one: 30 at step 2 leaves 27. The text is red at 25 and still green at
// 25.5.
TEST_F(SimpleHealthTest, DoDamageLowersHealthByTheSharedZoneStep) {
  struct Case {
    float health;
    int step;
    float left;
    const char* text;
  };
  const Case cases[] = {
      {26, 0, 25, "Health: <color=red>25</color>"},
      {30, 2, 27, "Health: <color=green>27</color>"},
      {26.5f, 0, 25.5f, "Health: <color=green>25.5</color>"},
  };
  for (const Case& c : cases) {
    damage->Health = c.health;
    zone->CurStep = c.step;
    damage->DoDamage();
    EXPECT_EQ(damage->Health, c.left);
    EXPECT_EQ(healthText->text, c.text);
  }
  // At 0 or below its object goes.
  damage->Health = 1;
  // CurStep is still 0 from the last case, so 1 - 1 reaches 0 exactly.
  damage->DoDamage();
  EXPECT_TRUE(player->destroyed());
}

TEST_F(SimpleHealthTest, DoDamageDoesNothingOnceTheZoneIsGone) {
  world.destroy(zone->object());
  frame();
  damage->Health = 50;
  damage->DoDamage();
  EXPECT_EQ(damage->Health, 50);
  EXPECT_TRUE(log.contains("already destroyed. Returning null."));
  // Nor does the frame tick fail without its zone.
  moveTo({30, 0, 0});
  frames(3);
  EXPECT_EQ(lost(), 0);
  // Without this, later tests in the same process would get no zone from the singleton.
  ZoneShutdown::clear();
}

}  // namespace
}  // namespace zf::test
