// tests/scenarios/take_ammo_and_aim.txt through the program in level 1: the rifle and the pistol
// by the start are listed; moved next to the ammunition box, the player sees its one button, and
// a click on it raises the carried rounds and hides the list; holding "Aim" raises the aim after
// its wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace zf::test {
namespace {

// The names under the list's Content, as `tree` prints them.
std::vector<std::string> entries(const std::string& tree) {
  std::vector<std::string> out;
  const auto parsed = nlohmann::json::parse(tree);
  for (const auto& item : parsed.at("Content").items())
    out.push_back(item.key());
  return out;
}

TEST(LootScenarioTest, TheAmmunitionBoxIsTakenFromTheListAndTheAimComesUp) {
  const RunResult r = runScenario("take_ammo_and_aim.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 16u);
  using List = std::vector<std::string>;
  EXPECT_EQ(entries(lines[1]), (List{"ButtonSample (inactive)", "Pistol", "Rifle"}));
  EXPECT_EQ(lines[4], "true");
  EXPECT_EQ(entries(lines[5]), (List{"Ammo 556", "ButtonSample (inactive)"}));
  EXPECT_EQ(lines[6], "0");
  EXPECT_EQ(lines[7], "ok");  // the click
  EXPECT_EQ(lines[9], "20");
  EXPECT_EQ(lines[10], "false");  // the last button went: the list is hidden
  EXPECT_EQ(lines[13], "false");  // 1 frame after the press
  EXPECT_EQ(lines[15], "true");   // past the 0.05 s check
}

}  // namespace
}  // namespace zf::test
