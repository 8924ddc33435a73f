/*
 * Plays one match per level in a single test, with physics, animation and a navigation server. The
 * layout is checked first, then the links from the player to the zone, the markers and the
 * countdown. The order matters: the starting radius and the text showing 20 must be read before
 * time is advanced, and leaving for the lobby comes last because it removes the zone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ContentLevel.h"
#include "core/render/Terrain.h"
#include "match/GameController.h"
#include "zone/SimpleHealth.h"
#include "zone/Zone.h"

namespace zf {
namespace {

// Each level's zone fits its map, shows itself and its countdown, shrinks, and goes with the
// match when the lobby button is pressed.
class ZoneContentTest : public ::testing::TestWithParam<int> {
 protected:
  test::ContentLevel level{{.physics = true, .animation = true}, true};
  World& world = level.world;

  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i)
      world.tick(dt);
  }
};

TEST_P(ZoneContentTest, TheMatchIsFoughtInsideAShrinkingCircle) {
  ASSERT_EQ(level.load(GetParam()), "");
  frames(1);
  Zone* zone = world.findObjectOfType<Zone>();
  ASSERT_NE(zone, nullptr);
  SceneObject* ground = world.find("/Ground");
  ASSERT_NE(ground, nullptr);
  Terrain* terrain = ground->getComponent<Terrain>();
  ASSERT_NE(terrain, nullptr);
  const float half = terrain->size.x / 2;
  // The terrain's position is its corner, so a 200 m map starts at -100 and the corners below lie
  // at plus and minus half.
  EXPECT_NEAR(ground->transform().position().x, -half, 1e-3f) << "the map is centred";

  ASSERT_GE(zone->FirstZoneCircle.size(), 2u);
  ASSERT_GE(zone->LastZoneCircle.size(), 2u);
  // With half = 100, a circle centred at the origin needs a radius above 141.4 to take in the
  // corners.
  for (const auto& c : zone->FirstZoneCircle) {
    const Vec3 p = c->transform().position();
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        EXPECT_LT(std::hypot(sx * half - p.x, sz * half - p.z), c->Radius)
            << c->object().name << " leaves a corner out";
  }
  // Final circles stay wholly on the map: with half = 100, one at x = 60 may have a radius of at
  // most 40.
  for (const auto& c : zone->LastZoneCircle) {
    const Vec3 p = c->transform().position();
    EXPECT_LE(std::abs(p.x) + c->Radius, half) << c->object().name;
    EXPECT_LE(std::abs(p.z) + c->Radius, half) << c->object().name;
    EXPECT_LT(c->Radius, half / 2) << c->object().name;
  }

  // The player is the one the zone hurts, and it keeps the zone across loads.
  SimpleHealth* damage = world.find("/Player")->getComponent<SimpleHealth>();
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->temp[0].get(), &zone->object());
  EXPECT_EQ(damage->ZonePrefabsss.get(), zone);

  const float r0 = zone->CurrentSafeZone.Radius;
  SceneObject* wall = world.find("/Zone/CurrentZoneMarker");
  SceneObject* ring = world.find("/Zone/NextZoneMarker");
  ASSERT_TRUE(wall && ring);
  // The marker's scale holds the diameter, hence twice the radius.
  EXPECT_NEAR(wall->transform().localScale().x, 2 * r0, 1e-3);
  EXPECT_NEAR(ring->transform().localScale().x, 2 * zone->NextSafeZone.Radius, 1e-3);
  const Text* countdown = world.find("/MatchHUD/ZoneTime")->getComponent<Text>();
  EXPECT_EQ(countdown->text, "区域收缩： \n<b><color=red>20</color></b>");

  frames(250, 0.1);  // 25 s: the first shrink is under way
  EXPECT_LT(zone->CurrentSafeZone.Radius, r0);
  EXPECT_NEAR(wall->transform().localScale().x, 2 * zone->CurrentSafeZone.Radius, 1e-3);
  // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
  // seconds open.
  EXPECT_EQ(countdown->text.rfind("<color=red>区域收缩： \n <b>", 0), 0u) << countdown->text;
  EXPECT_EQ(level.log.errors(), std::vector<std::string>{});

  world.find("/GameController")->getComponent<GameController>()->ClickLobby();
  frames(2);
  EXPECT_EQ(level.scenes->activeSceneBuildIndex(), 0);
  EXPECT_EQ(world.findObjectOfType<Zone>(), nullptr);
}

// Range leaves out its end, so levels 1 to 10 run.
INSTANTIATE_TEST_SUITE_P(Levels, ZoneContentTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace zf
