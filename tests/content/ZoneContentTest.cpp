#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ContentLevel.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/SphereCollider.h"
#include "core/render/Terrain.h"
#include "level/WorldFloor.h"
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
  EXPECT_NEAR(ground->transform().position().x, -half, 1e-3f) << "the map is centred";

  ASSERT_GE(zone->FirstZoneCircle.size(), 2u);
  ASSERT_GE(zone->LastZoneCircle.size(), 2u);
  // The first circle lies inside the boundary ridge, and takes in most of the map.
  const float playable = world.find("/Boundary")->getComponent<WorldFloor>()->playable;
  for (const auto& c : zone->FirstZoneCircle) {
    const Vec3 p = c->transform().position();
    EXPECT_LE(std::abs(p.x) + c->Radius, playable + 1) << c->object().name;
    EXPECT_LE(std::abs(p.z) + c->Radius, playable + 1) << c->object().name;
    EXPECT_GT(c->Radius, half * 0.75f) << c->object().name;
  }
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
  EXPECT_NEAR(wall->transform().localScale().x, 2 * r0, 1e-3);
  EXPECT_NEAR(ring->transform().localScale().x, 2 * zone->NextSafeZone.Radius, 1e-3);
  const Text* countdown = world.find("/MatchHUD/ZoneTime")->getComponent<Text>();
  EXPECT_EQ(countdown->text, "区域收缩： \n<b><color=red>20</color></b>");

  frames(250, 0.1);  // 25 s: the first shrink is under way
  EXPECT_LT(zone->CurrentSafeZone.Radius, r0);
  EXPECT_NEAR(wall->transform().localScale().x, 2 * zone->CurrentSafeZone.Radius, 1e-3);
  EXPECT_EQ(countdown->text.rfind("<color=red>区域收缩： \n <b>", 0), 0u) << countdown->text;
  EXPECT_EQ(level.log.errors(), std::vector<std::string>{});

  world.find("/GameController")->getComponent<GameController>()->ClickLobby();
  frames(2);
  EXPECT_EQ(level.scenes->activeSceneBuildIndex(), 0);
  EXPECT_EQ(world.findObjectOfType<Zone>(), nullptr);
}

// Nobody leaves a level: a ridge along every edge stops what runs or flies at it (too high to
// climb or jump), and what still falls below the world is put back on the ground near it.
TEST_P(ZoneContentTest, ARidgeClosesTheMapAndWhatFallsBelowIsPutBack) {
  ASSERT_EQ(level.load(GetParam()), "");
  frames(1);
  const SceneObject* ground = world.find("/Ground");
  const float half = ground->getComponent<Terrain>()->size.x / 2;
  Physics& physics = level.headless.engine.physics();
  for (const Vec3 d : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1),
                       Vec3(0.7071f, 0, 0.7071f), Vec3(-0.7071f, 0, -0.7071f)})
    for (const float along : {-0.5f, 0.0f, 0.3f}) {
      // A few steps in from the edge, on the ground there; then outward at a runner's and a
      // jumper's height over it.
      // Along the edge for the sides, the corner itself for the diagonals.
      const bool corner = std::abs(d.x) < 0.9f && std::abs(d.z) < 0.9f;
      if (corner && along != 0) continue;
      const Vec3 side(-d.z, 0, d.x);
      Vec3 at = d * ((corner ? half * 1.41f : half) - 6) + side * (along * half);
      RaycastHit hit;
      ASSERT_TRUE(physics.raycast({at.x, 40, at.z}, {0, -1, 0}, hit, 80));
      at = hit.point;
      for (const float height : {0.5f, 4.5f}) {
        SCOPED_TRACE(std::to_string(d.x) + "," + std::to_string(d.z) + " along " +
                     std::to_string(along) + " at " + std::to_string(height));
        const Vec3 from = at + Vec3(0, height, 0);
        ASSERT_TRUE(physics.raycast(from, d, hit, 2 * half));
        const SceneObject* o = hit.object();
        // Whatever stops the ray first, the ridge stands behind it; where the ground rises in the
        // way, the runner goes on up the slope at the same height over it.
        for (int step = 0; step < 100 && o->name.rfind("Ridge", 0) != 0; ++step) {
          const Vec3 on =
              o == ground ? hit.point - d * 0.05f + Vec3(0, height, 0) : hit.point + d * 0.05f;
          if (!physics.raycast(on, d, hit, 2 * half)) break;
          o = hit.object();
        }
        EXPECT_EQ(o->name.rfind("Ridge", 0), 0u) << o->name;
        EXPECT_LT(std::max(std::abs(hit.point.x), std::abs(hit.point.z)), half);
      }
    }
  // Dropped under the map, inside it and far outside it.
  for (const Vec3 at : {Vec3(5, -40, 5), Vec3(half + 30, -60, -half - 30)}) {
    SceneObject& lost = world.createObject("Lost");
    lost.transform().setPosition(at);
    lost.addComponent<SphereCollider>().setRadius(0.2f);
    lost.addComponent<Rigidbody>();
    frames(30);
    const Vec3 now = lost.transform().position();
    EXPECT_GT(now.y, -1) << at.x;
    EXPECT_LT(std::max(std::abs(now.x), std::abs(now.z)), half - 1) << at.x;
    EXPECT_LT(std::hypot(now.x - at.x, now.z - at.z), 60) << "near where it fell";
    world.destroy(lost);
  }
}

// Range leaves out its end, so levels 1 to 10 run.
INSTANTIATE_TEST_SUITE_P(Levels, ZoneContentTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace zf
