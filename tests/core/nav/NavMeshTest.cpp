// The bake, samplePosition and path queries.
#include "NavFixture.h"

#include <nlohmann/json.hpp>

namespace zf::test {
namespace {

// The inherited world and servers are built anew for each test, and no mesh exists until the test
// itself calls nav->bake(), so the level has to be placed first. Queries then go through
// engine.navigation() rather than the server.
class NavMeshTest : public NavTest {};

TEST_F(NavMeshTest, SamplePositionFindsAPointWithinTheDistanceAndNoneBeyond) {
  buildLevel();
  ASSERT_TRUE(nav->bake());
  struct Row {
    const char* name;
    Vec3 from;
    float maxDistance;
    int mask;
    bool found;
    float distance;
  };
  // The gap rows start at x = 13, 3 units from both the main floor (x = 10) and the island (x =
  // 16). The bake pulls walkable edges in by the agent's radius, which puts the nearest point
  // about 3.5 away: a reach of 4 finds it, a reach of 3 does not.
  const Row rows[] = {
      {"on the floor", {-5, 0, 0}, 0.5f, 1, true, 0},
      {"above the floor", {-5, 1, 0}, 1.5f, 1, true, 1},
      {"too far above it", {-5, 1, 0}, 0.8f, 1, false, 0},
      {"over the gap, the floor's eroded edge within reach", {13, 0, 0}, 4, 1, true, 3.5f},
      {"over the gap, out of reach", {13, 0, 0}, 3, 1, false, 0},
      {"no walkable area in the mask", {-5, 0, 0}, 1, 0, false, 0},
      {"every area", {-5, 0, 0}, 1, NavMesh::kAllAreas, true, 0},
      {"far off", {100, 0, 100}, 10, 1, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    NavMeshHit hit;
    EXPECT_EQ(engine.navigation().samplePosition(r.from, hit, r.maxDistance, r.mask), r.found);
    EXPECT_EQ(hit.hit, r.found);
    if (!r.found) continue;
    // The loose tolerance leaves room for the bake rounding surfaces and edges to its cells. The
    // tight one below holds because the distance must be measured to the very position returned.
    EXPECT_NEAR(hit.distance, r.distance, 0.25f);
    EXPECT_NEAR(hit.distance, glm::distance(hit.position, r.from), 1e-4f);
    EXPECT_LE(hit.distance, r.maxDistance);
    EXPECT_EQ(hit.mask, 1 << NavMesh::kWalkableArea);
  }
}

TEST_F(NavMeshTest, TheBakeTakesStaticCollidersOnly) {
  block("Floor", {0, -0.5f, 0}, {30, 1, 30});
  // Spans y 0 to 2 and x -10 to -6. From its middle at floor height the open floor and the crate's
  // top are both about 2 away, far beyond the 0.3 reach used below.
  block("Crate", {-8, 1, 0}, {4, 2, 4});                                    // static: an obstacle
  block("Zone", {0, 1, 0}, {2, 2, 2}).setIsTrigger(true);                   // trigger: not baked
  block("Loose", {6, 1, 0}, {2, 2, 2}).object().addComponent<Rigidbody>();  // on a body: not baked
  block("Off", {0, 1, 6}, {2, 2, 2}).setEnabled(false);                     // disabled: not baked
  block("Hidden", {0, 1, -6}, {2, 2, 2}).object().setActive(false);
  ASSERT_TRUE(nav->bake());
  struct Row {
    const char* name;
    Vec3 at;
    bool floorThere;
  };
  const Row rows[] = {{"under the static crate", {-8, 0, 0}, false},
                      {"under the trigger", {0, 0, 0}, true},
                      {"under the body's box", {6, 0, 0}, true},
                      {"under the disabled collider", {0, 0, 6}, true},
                      {"under the inactive object", {0, 0, -6}, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    NavMeshHit hit;
    EXPECT_EQ(engine.navigation().samplePosition(r.at, hit, 0.3f, NavMesh::kAllAreas),
              r.floorThere);
  }
  // Finding the top shows that the crate went into the bake as geometry with its own surface, not
  // merely as a hole in the floor.
  NavMeshHit top;
  ASSERT_TRUE(engine.navigation().samplePosition({-8, 2, 0}, top, 0.3f, NavMesh::kAllAreas))
      << "the crate's top is walkable";
}

// bake() returns false here just as it does for a refused grid; only the log tells the two apart.
TEST_F(NavMeshTest, NoGeometryLeavesNoMeshWithoutAnError) {
  // A menu scene has nothing to walk on; that is not a fault.
  ASSERT_FALSE(nav->bake());
  EXPECT_FALSE(nav->hasMesh());
  EXPECT_TRUE(log.errors().empty());
  NavMeshHit hit;
  EXPECT_FALSE(engine.navigation().samplePosition({0, 0, 0}, hit, 100, -1));
}

TEST_F(NavMeshTest, AGridBeyondTheTileLimitIsRefusedWithoutBuilding) {
  // 1e9 wide: more cells than an int holds; 1e5 wide: cells that fit, tiles that do not.
  for (float side : {1e9f, 1e30f, 1e5f}) {
    SCOPED_TRACE(side);
    // Each pass needs its own message; one left from the previous size would satisfy the check
    // below.
    log.clear();
    SceneObject& o = world.createObject("Huge");
    o.addComponent<BoxCollider>().setSize({side, 1, side});
    EXPECT_FALSE(nav->bake());
    EXPECT_FALSE(nav->hasMesh());
    EXPECT_TRUE(log.contains("navigation mesh not built: too many tiles"));
    // destroy() only marks the object, and the frame's end frees it. Without that frame the 1e30
    // box would still be in the world at the 1e5 bake, which would then be refused for the wrong
    // reason.
    world.destroy(o);
    frame();
  }
}

TEST_F(NavMeshTest, SettingsComeFromTheProjectBlock) {
  const NavSettings s =
      NavSettings::read(Json::parse(R"({"agentRadius": 0.3, "agentSlope": 30, "maxAgents": 8})"));
  EXPECT_FLOAT_EQ(s.agentRadius, 0.3f);
  EXPECT_FLOAT_EQ(s.agentSlope, 30);
  EXPECT_EQ(s.maxAgents, 8);
  EXPECT_FLOAT_EQ(s.agentHeight, 2) << "the rest keep their defaults";
  // The key is misspelt on purpose: an unknown key must throw, since skipping it would quietly
  // leave the default radius in use.
  EXPECT_THROW(NavSettings::read(Json::parse(R"({"agentRadus": 0.3})")), FieldError);
  EXPECT_THROW(NavSettings::read(Json::parse(R"({"agentRadius": "wide"})")), FieldError);
}

TEST_F(NavMeshTest, CalculatePathGoesRoundTheWallAndUsesLinksOnlyWhenTheMaskAllows) {
  buildLevel();
  // Starts with a point in it, so the empty check after the failed query proves that calculatePath
  // clears old corners.
  std::vector<Vec3> corners{{1, 2, 3}};
  EXPECT_EQ(engine.navigation().calculatePath({-6, 0, -3}, {6, 0, -3}, corners),
            NavMeshPathStatus::PathInvalid)
      << "no mesh yet";
  EXPECT_TRUE(corners.empty());
  ASSERT_TRUE(nav->bake());
  // Holds the walkable area's bit alone, which keeps the jump link out of the path.
  constexpr int kWalk = 1 << NavMesh::kWalkableArea;

  // Round the wall's open end (z > 2), never through it.
  ASSERT_EQ(engine.navigation().calculatePath({-6, 0, -3}, {6, 0, -3}, corners, kWalk),
            NavMeshPathStatus::PathComplete);
  // Two corners would be a straight line through the wall; going round its end takes at least one
  // turn between start and finish.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(glm::distance(corners.front(), Vec3(-6, 0, -3)), 0.3f);
  EXPECT_LT(glm::distance(corners.back(), Vec3(6, 0, -3)), 0.3f);
  for (const Vec3& c : corners)
    EXPECT_TRUE(c.x < -0.2f || c.x > 0.2f || c.z > 2) << "a corner inside the wall";

  struct Row {
    const char* name;
    Vec3 to;
    int mask;
    NavMeshPathStatus status;
  };
  const Row rows[] = {
      {"the platform over the jump link",
       {0, 0, 12},
       NavMesh::kAllAreas,
       NavMeshPathStatus::PathComplete},
      {"the platform without links: up to the gap",
       {0, 0, 12},
       kWalk,
       NavMeshPathStatus::PathPartial},
      {"the island, reached by nothing",
       {18, 0, 0},
       NavMesh::kAllAreas,
       NavMeshPathStatus::PathPartial},
      {"far off the mesh", {100, 0, 100}, NavMesh::kAllAreas, NavMeshPathStatus::PathInvalid},
  };
  // The same vector serves each row, so a query must replace what the last one left: the invalid
  // row follows the island's partial path and still has to end up empty.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(engine.navigation().calculatePath({-6, 0, 3}, r.to, corners, r.mask), r.status);
    if (r.status == NavMeshPathStatus::PathInvalid) {
      EXPECT_TRUE(corners.empty());
      continue;
    }
    ASSERT_FALSE(corners.empty());
    const Vec3 end = corners.back();
    if (r.status == NavMeshPathStatus::PathComplete)
      EXPECT_LT(glm::distance(end, r.to), 0.3f);
    else
      EXPECT_GT(glm::distance(end, r.to), 2) << "stops where the walkable area ends";
  }
  // The partial path toward the platform ends on the main floor's edge by the gap.
  engine.navigation().calculatePath({-6, 0, 3}, {0, 0, 12}, corners, kWalk);
  // The floor ends at z = 5 and its walkable part about half a unit sooner, so the path should
  // stop near 4.5.
  EXPECT_GT(corners.back().z, 3.5f);
  EXPECT_LT(corners.back().z, 5.1f);
}

}  // namespace
}  // namespace zf::test
