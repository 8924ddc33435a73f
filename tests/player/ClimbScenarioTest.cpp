// Console scripts of tests/scenarios/ run through the program in level 1: holding "Vertical"
// walks the player up to the low obstacle ahead and "Jump" climbs it; walking into the wall
// stops the player at its face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace zf::test {
namespace {

TEST(ClimbScenarioTest, WalksForwardAndUpTheLowObstacle) {
  const RunResult r = runScenario("climb_low_obstacle.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 7u);
  for (int i : {0, 1, 3, 4})
    EXPECT_EQ(lines[i], "ok") << i;
  // Against the obstacle's face (z = 3), still on the ground.
  const auto before = nlohmann::json::parse(lines[2]);
  EXPECT_GT(before[2].get<float>(), 2.0f) << lines[2];
  EXPECT_LT(before[2].get<float>(), 3.5f) << lines[2];
  EXPECT_NEAR(before[1].get<float>(), 0.0f, 0.05f) << lines[2];
  // Up on its top (0.8), further along, the climb over.
  const auto after = nlohmann::json::parse(lines[5]);
  EXPECT_NEAR(after[1].get<float>(), 0.8f, 0.05f) << lines[5];
  EXPECT_GT(after[2].get<float>(), before[2].get<float>() + 0.5f) << lines[5];
  EXPECT_NEAR(after[0].get<float>(), 0.0f, 0.05f) << lines[5];
  EXPECT_EQ(lines[6], "false");
}

TEST(WallScenarioTest, WalkingIntoTheWallStopsAtItsFace) {
  const RunResult r = runScenario("walk_into_wall.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 4u);
  // Four seconds of running from 5.75 short of the wall's face (z = 7.75): the capsule (radius
  // 0.35) ends against the face, not inside the half-unit wall.
  const auto at = nlohmann::json::parse(lines[3]);
  const float front = at[2].get<float>() + 0.35f;
  EXPECT_LE(front, 7.75f + 0.02f) << lines[3];
  EXPECT_GT(front, 7.75f - 0.1f) << lines[3];
  EXPECT_NEAR(at[0].get<float>(), -8.0f, 0.05f) << lines[3];
  EXPECT_NEAR(at[1].get<float>(), 0.0f, 0.05f) << lines[3];
}

}  // namespace
}  // namespace zf::test
