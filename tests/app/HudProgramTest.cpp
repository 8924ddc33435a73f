// The HUD's feedback in level 1 through the program, as a player meets it: a rifle hit on an
// enemy held still marks the crosshair for a moment, a hit from an enemy points its arc, a kill
// names the enemy and its coins in the kill feed, the way back to the safe circle shows outside
// it, and the end panel of a won match gives that match's numbers over a hidden playing screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

class HudProgramTest : public ::testing::Test {
 protected:
  TempDir temp{"zf-hud"};
  fs::path dir = temp.path();
  void SetUp() override { fs::create_directories(dir / "data"); }

  // The answer line of every command, in order.
  std::vector<std::string> run(const std::vector<std::string>& commands) {
    std::ofstream script(dir / "hud.txt");
    for (const std::string& c : commands)
      script << c << "\n";
    script.close();
    const RunResult r =
        runZonefall("--data-dir " + (dir / "data").string() +
                        " --content " ZF_CONTENT " --scene 1 --log-level error --stats " +
                        (dir / "stats.jsonl").string() + " --script " + (dir / "hud.txt").string(),
                    120);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> out;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
      out.push_back(line);
    EXPECT_EQ(out.size(), commands.size()) << r.out;
    out.resize(commands.size());
    return out;
  }
};

TEST_F(HudProgramTest, HitsHurtKillsAndTheWayToTheCircleShowOnTheHud) {
  const std::vector<std::string> c = {
      "set /Player#PlayerHealthManager.TestMode true",
      "set /Enemies/Enemy2.active false",
      "set /Enemies/Enemy3.active false",
      "set /Enemies/Enemy1.position [60,0,60]",
      "frames 5",
      "call /Weapons/Rifle#InteractiveWeapon.OnClick",
      "hold Aim",
      "frames 30",
      "set /Enemies/Enemy0.position [0.4,0,12]",
      "set \"/Main Camera#ThirdPersonOrbitCam.angleH\" 0",
      "set \"/Main Camera#ThirdPersonOrbitCam.angleV\" 0",
      "frames 1",
      "get /ScreenHUD/HitMarker.active",  // 12
      "press Fire1",
      "frames 1",
      "get /ScreenHUD/HitMarker.active",  // 15: within two frames of the press
      "wait 0.5",
      "get /ScreenHUD/HitMarker.active",  // 17
      "call /Enemies/Enemy0#AIController.TakeDamage [0,1,12] [0,0,1] 100",
      "get /ScreenHUD/KillFeed/Line0.active",          // 19
      "get /ScreenHUD/KillFeed/Line0/Text#Text.text",  // 20
      "wait 1.5",                                      // 21: what Enemy0 hit fades
      "set /Enemies/Enemy1.position [-12,0,-4]",
      "call /Player#PlayerHealthManager.TakeDamage [0,1,0] [0,0,1] 10 /Enemies/Enemy1",
      "frames 1",
      "get /ScreenHUD/DamageIndicator.active",             // 25
      "get /ScreenHUD/DamageIndicator/Arc0#Image.sprite",  // 26: to the left
      "get /ScreenHUD/Minimap/Shooter0#Image.enabled",     // 27
      "get /ScreenHUD/ZoneArrow.active",                   // 28: inside the circle
      "set /Player.position [150,0,0]",
      "frames 2",
      "get /ScreenHUD/ZoneArrow.active",              // 31
      "get /ScreenHUD/ZoneArrow/Distance#Text.text",  // 32
  };
  const auto a = run(c);
  EXPECT_EQ(a[12], "false");
  EXPECT_EQ(a[15], "true");
  EXPECT_EQ(a[17], "false");
  EXPECT_EQ(a[19], "true");
  EXPECT_EQ(a[20], "\"Enemy 0 eliminated · <color=#FFD23F>+15</color>\"");
  EXPECT_EQ(a[25], "true");
  EXPECT_EQ(a[26], "\"damageArc6\"");
  EXPECT_EQ(a[27], "true");
  EXPECT_EQ(a[28], "false");
  EXPECT_EQ(a[31], "true");
  EXPECT_NE(a[32].find(" m"), std::string::npos) << a[32];
}

TEST_F(HudProgramTest, TheWinPanelGivesTheMatchsNumbersOverAHiddenPlayingScreen) {
  // once the level's loading picture is gone
  std::vector<std::string> c = {"wait 2", "get /TouchControls/TouchControlsCanvas#Canvas.enabled"};
  for (int i = 0; i < 4; ++i)
    c.push_back("call /Enemies/Enemy" + std::to_string(i) +
                "#AIController.TakeDamage [0,1,0] [0,0,1] 60");
  c.insert(c.end(), {
                        "wait 6",
                        "get /MatchHUD/Won.active",                               // 7
                        "get /MatchHUD/Won/Placement#Text.text",                  // 8
                        "get /MatchHUD/Won/Values#Text.text",                     // 9
                        "get /MatchHUD/Won/RankAfter/Text#Text.text",             // 10
                        "get /TouchControls/TouchControlsCanvas#Canvas.enabled",  // 11
                        "get /ScreenHUD#Canvas.enabled",                          // 12
                        "get /MatchHUD/ZoneTime#Text.enabled",                    // 13
                        "stats",                                                  // 14
                    });
  const auto a = run(c);
  EXPECT_EQ(a[1], "true");
  EXPECT_EQ(a[7], "true");
  EXPECT_EQ(a[8], "\"#1 of 5\"");
  const auto stats = nlohmann::json::parse(a[14], nullptr, false);
  ASSERT_FALSE(stats.is_discarded()) << a[14];
  const std::string kills = std::to_string(stats["kills"].get<int>());
  const std::string coins = std::to_string(stats["coinsEarned"].get<int>());
  EXPECT_EQ(kills, "4");
  // kills, damage dealt, time survived, coins earned: one line each
  EXPECT_EQ(a[9].rfind("\"" + kills + "\\n", 0), 0u) << a[9];
  EXPECT_NE(a[9].find("\\n+" + coins + "\""), std::string::npos) << a[9];
  EXPECT_EQ(a[10], "\"Now   Rank 1   " + coins + " / 100\"");
  EXPECT_EQ(a[11], "false");
  EXPECT_EQ(a[12], "false");
  EXPECT_EQ(a[13], "false");
}

}  // namespace
}  // namespace zf::test
