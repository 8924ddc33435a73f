// Console scripts of tests/scenarios/ run through the program in level 1: holding "Vertical"
// walks the player up to the low obstacle ahead and "Jump" climbs it; walking into the wall
// stops the player at its face.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/SourceTree.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = sourceRoot();

fs::path programPath() {
  return ZF_BINARY;
}

std::vector<std::string> runScript(const std::string& script, int& exitCode) {
  const fs::path dir = fs::temp_directory_path() / ("zf-scenario-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const fs::path out = dir / "out.txt";
  const std::string cmd =
      programPath().string() + " --headless --data-dir " + (dir / "data").string() + " --content " +
      (kSource / "content").lexically_normal().string() + " --scene 1 --script " +
      (kSource / "tests" / "scenarios" / script).lexically_normal().string() + " >" + out.string() +
      " 2>" + (dir / "err.txt").string();
  const int status = std::system(cmd.c_str());
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::vector<std::string> lines;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  fs::remove_all(dir);
  return lines;
}

TEST(ClimbScenarioTest, WalksForwardAndUpTheLowObstacle) {
  ASSERT_TRUE(fs::exists(programPath())) << "build the zonefall target first: " << programPath();
  int exitCode = -1;
  const auto lines = runScript("climb_low_obstacle.txt", exitCode);
  ASSERT_EQ(exitCode, 0);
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
  ASSERT_TRUE(fs::exists(programPath())) << "build the zonefall target first: " << programPath();
  int exitCode = -1;
  const auto lines = runScript("walk_into_wall.txt", exitCode);
  ASSERT_EQ(exitCode, 0);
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
