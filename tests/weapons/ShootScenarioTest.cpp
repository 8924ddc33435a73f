// A console script through the program in level 1: the rifle lying next to the player is picked
// up by `call`, fires at the practice target moved in front of the player and the target loses
// health; the player's health and ammunition take calls of several arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace zf::test {
namespace {

TEST(ShootScenarioTest, APickedUpRifleHurtsTheTargetInFront) {
  const RunResult r = runScenario("shoot_target_dummy.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[2], "2");  // the long slot
  const float health = nlohmann::json::parse(lines[8]).get<float>();
  EXPECT_LT(health, 100.0f);
  EXPECT_EQ(lines[10], "9950.0");
  EXPECT_EQ(lines[12], "9925.0");
  EXPECT_EQ(lines[14], "\"400\"");
  EXPECT_EQ(lines[15], "error: addAmmo takes 2 arguments");
  EXPECT_EQ(lines[16], "error: argument 1 of TakeDamage is a point [x, y, z], not [0, 0]");
}

}  // namespace
}  // namespace zf::test
