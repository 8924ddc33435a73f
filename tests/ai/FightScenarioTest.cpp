// tests/scenarios/enemies_fight.txt through the program in level 1: an enemy moved near the
// player (kept alive by its test mode) fights it for 30 s, then a call kills it and its coins
// reach the preference store 5 s later; 5 s after that it is gone. And the player's rifle hurts
// an enemy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace zf::test {
namespace {

bool has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST(FightScenarioTest, AnEnemyFiresAtThePlayerAndPaysWhenKilled) {
  const RunResult r = runScenario("enemies_fight.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = r.lines();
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
  const RunResult r = runScenario("shoot_enemy.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[8], "25.0");
  EXPECT_EQ(lines[9], "true");
}

}  // namespace
}  // namespace zf::test
