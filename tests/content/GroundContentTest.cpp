// Each level's ground: gentle hills that physics and the navigation mesh follow, and the player,
// the enemies, the loot and the weapons standing on it, the loot in the buildings in reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ContentLevel.h"
#include "core/engine/Engine.h"
#include "core/nav/NavMeshAgent.h"
#include "core/physics/MeshCollider.h"
#include "core/render/MeshRenderer.h"
#include "core/render/Terrain.h"

namespace zf {
namespace {

class GroundContentTest : public ::testing::TestWithParam<int> {
 protected:
  test::ContentLevel level{{.physics = true}, true};
  test::HeadlessEngine& headless = level.headless;
  World& world = level.world;
};

TEST_P(GroundContentTest, ThingsStandOnGentleHillsThatPhysicsAndTheNavigationMeshFollow) {
  ASSERT_EQ(level.load(GetParam()), "");
  ASSERT_TRUE(level.nav->bake());
  SceneObject* ground = world.find("/Ground");
  ASSERT_NE(ground, nullptr);
  const Terrain* terrain = ground->getComponent<Terrain>();
  ASSERT_NE(terrain, nullptr);
  const Vec3 origin = ground->transform().position();
  auto surface = [&](float x, float z) {
    return origin.y + terrain->heightAt(x - origin.x, z - origin.z);
  };

  // Hills, but gentle: no step between neighbouring points steeper than 25 degrees.
  const int n = terrain->resolution;
  const float cell = terrain->size.x / static_cast<float>(n - 1);
  float low = 1, high = 0, steepest = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const float h = terrain->heights[j][i];
      low = std::min(low, h);
      high = std::max(high, h);
      if (i + 1 < n) steepest = std::max(steepest, std::abs(terrain->heights[j][i + 1] - h));
      if (j + 1 < n) steepest = std::max(steepest, std::abs(terrain->heights[j + 1][i] - h));
    }
  EXPECT_GT((high - low) * terrain->size.y, 1.5f) << "the ground is not flat";
  EXPECT_LT(steepest * terrain->size.y / cell, std::tan(25 * math::kDeg2Rad));

  // Physics and the navigation mesh follow the surface across the map.
  Physics& physics = headless.engine.physics();
  const float half = terrain->size.x / 2;
  int sampled = 0;
  for (float x = -half + 7; x < half - 7; x += 23)
    for (float z = -half + 5; z < half - 5; z += 19) {
      RaycastHit hit;
      ASSERT_TRUE(physics.raycast({x, 20, z}, vec3::down, hit, 40)) << x << ", " << z;
      if (hit.object() != ground) continue;  // a building, a tree
      EXPECT_NEAR(hit.point.y, surface(x, z), 0.01f) << x << ", " << z;
      NavMeshHit on;
      if (headless.engine.navigation().samplePosition({x, surface(x, z), z}, on, 0.5f)) {
        EXPECT_NEAR(on.position.y, surface(x, z), 0.3f) << x << ", " << z;
        ++sampled;
      }
    }
  EXPECT_GT(sampled, 20);

  // What stands on the ground stands on its surface; enemies stand on the navigation mesh, a
  // little above it on slopes (within four of its cell heights).
  auto standsOn = [&](SceneObject& o, float above, float slack) {
    const Vec3 p = o.transform().position();
    const float y = surface(p.x, p.z) + above;
    EXPECT_GT(p.y, y - 0.03f) << o.name;
    EXPECT_LT(p.y, y + slack) << o.name;
  };
  standsOn(*world.find("/Player"), 0, 0.03f);
  for (Transform* t : world.find("/Enemies")->transform().children())
    standsOn(t->object(), 0, 0.2f);

  // Loot and weapons rest on what is under them: the ground, or a building's floor. Loot
  // inside a building, upstairs too, can be walked to from the step before its door.
  auto restsOn = [&](SceneObject& o, float above) -> SceneObject* {
    const Vec3 p = o.transform().position();
    RaycastHit hit;
    const bool below = physics.raycast(p + vec3::up * 0.5f, vec3::down, hit, 2);
    EXPECT_TRUE(below) << o.name;
    if (!below) return nullptr;
    EXPECT_NEAR(p.y, hit.point.y + above, 0.03f) << o.name << " on " << hit.object()->name;
    return hit.object();
  };
  std::vector<std::pair<Transform*, SceneObject*>> indoors;  // loot, what it lies on
  for (Transform* t : world.find("/Loot")->transform().children()) {
    SceneObject* floor = restsOn(t->object(), 0);
    if (floor && floor != ground) indoors.emplace_back(t, floor);
  }
  for (Transform* t : world.find("/Weapons")->transform().children())
    restsOn(t->object(), 0.1f);
  EXPECT_FALSE(indoors.empty()) << "loot inside the buildings";
  SceneObject& walker = world.createObject("Walker");
  auto& agent = walker.addComponent<NavMeshAgent>();
  for (auto [loot, floor] : indoors) {
    Transform* step = floor->transform().parent()->find("Step");
    ASSERT_NE(step, nullptr) << loot->object().name << " on " << floor->name;
    const Vec3 goal = loot->position();
    ASSERT_TRUE(agent.warp(step->position()));
    ASSERT_TRUE(agent.setDestination(goal)) << loot->object().name;
    for (int i = 0; i < 20 && agent.pathPending(); ++i)
      world.tick(1.0 / 60);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete)
        << loot->object().name << " in " << floor->transform().parent()->object().name << " at "
        << goal.x << ", " << goal.y << ", " << goal.z;
  }

  // Headless, the ground gets no picture and no drawing mesh.
  EXPECT_FALSE(ground->getComponent<MeshRenderer>()->mesh);
  EXPECT_TRUE(level.log.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, GroundContentTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace zf
