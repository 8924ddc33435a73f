// tests/scenarios/enemies_fight.txt through the program in level 1: an enemy moved near the
// player (kept alive by its test mode) fights it for 30 s, then a call kills it and its coins
// reach the preference store 5 s later; 5 s after that it is gone. And the player's rifle hurts
// an enemy.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/SourceTree.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> runScenario(const std::string& script, int& exitCode) {
  const fs::path dir = fs::temp_directory_path() / ("zf-enemies-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const fs::path out = dir / "out.txt";
  const std::string cmd =
      std::string(ZF_BINARY) + " --headless --data-dir " + (dir / "data").string() + " --content " +
      (sourceRoot() / "content").lexically_normal().string() + " --scene 1 --script " +
      (sourceRoot() / "tests" / "scenarios" / script).lexically_normal().string() + " >" +
      out.string() + " 2>" + (dir / "err.txt").string();
  const int status = std::system(cmd.c_str());
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::vector<std::string> lines;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  fs::remove_all(dir);
  return lines;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST(FightScenarioTest, AnEnemyFiresAtThePlayerAndPaysWhenKilled) {
  ASSERT_TRUE(fs::exists(ZF_BINARY)) << "build the zonefall target first";
  int exitCode = -1;
  const auto lines = runScenario("enemies_fight.txt", exitCode);
  ASSERT_EQ(exitCode, 0);
  ASSERT_GE(lines.size(), 13u);
  // Test mode put the health back up before the hits: 100000 less some hits of 10.
  const float health = std::stof(lines[3]);
  EXPECT_GT(health, 10000) << lines[3];
  EXPECT_GT(std::stoi(lines[4]), 0) << "hits on the player";
  EXPECT_EQ(lines[5], "true") << "alerted";
  EXPECT_EQ(lines[7], "-10.0");
  EXPECT_EQ(lines[9], "0") << "not paid at 4.9 s";
  EXPECT_EQ(lines[11], "15") << "paid at 5.1 s";
  EXPECT_TRUE(has(lines, "Coin\tint\t15\tSavePlayerData.coin")) << "saved";
  EXPECT_FALSE(has(lines, "/Enemies/Enemy0")) << "gone 10 s after its death";
  EXPECT_TRUE(has(lines, "/Enemies/Enemy1"));
}

// The player's rifle (25 a hit) reaches an enemy through the health base on its rigid body.
TEST(FightScenarioTest, ThePlayersShotHurtsAndAlertsAnEnemy) {
  int exitCode = -1;
  const auto lines = runScenario("shoot_enemy.txt", exitCode);
  ASSERT_EQ(exitCode, 0);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[8], "25.0");
  EXPECT_EQ(lines[9], "true");
}

}  // namespace
}  // namespace zf::test
