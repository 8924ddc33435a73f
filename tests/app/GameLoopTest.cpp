// The whole game from a fresh install, driven through the console as a player's taps would drive
// it: splash, login and consent, a match won (a weapon from the pick-up list, an enemy shot, the
// zone's damage outside the circle), the lobby with the coins, the wardrobe and the settings, a
// match lost with a rank gained, and the next level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kList =
    "\"/TouchControls/TouchControlsCanvas/PickUP-Items-List/Viewport/Content";

// One console command and what its one answer line must be.
struct Step {
  std::string command;
  std::function<bool(const std::string&)> answer;
  std::string expected;  // for the failure message
};

Step is(std::string command, std::string answer) {
  return {command, [answer](const std::string& a) { return a == answer; }, answer};
}
Step ok(std::string command) {
  return is(std::move(command), "ok");
}
Step negative(std::string command) {
  return {command, [](const std::string& a) { return !a.empty() && a[0] == '-'; }, "below 0"};
}
Step between(std::string command, double low, double high) {
  return {command,
          [=](const std::string& a) {
            const double v = std::atof(a.c_str());
            return v >= low && v <= high;
          },
          std::to_string(low) + " to " + std::to_string(high)};
}
// The answer, kept for a later same().
Step keep(std::string command, std::shared_ptr<std::string> into) {
  return {command, [into](const std::string& a) { return (*into = a, true); }, "anything"};
}
Step same(std::string command, std::shared_ptr<std::string> as) {
  return {command, [as](const std::string& a) { return a == *as; }, "as before"};
}

class GameLoopTest : public ::testing::Test {
 protected:
  TempDir temp{"zf-game-loop"};
  fs::path dir = temp.path();
  void SetUp() override { fs::create_directories(dir / "data"); }

  void play(const std::vector<Step>& steps) {
    std::ofstream script(dir / "loop.txt");
    for (const Step& s : steps)
      script << s.command << "\n";
    script.close();
    const RunResult r = runZonefall("--data-dir " + (dir / "data").string() + " --script " +
                                        (dir / "loop.txt").string() + " --log-level error",
                                    120);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream out(r.out);
    std::string line;
    for (const Step& s : steps) {
      ASSERT_TRUE(std::getline(out, line)) << "no answer to " << s.command;
      ASSERT_TRUE(s.answer(line)) << s.command << "\n  answered " << line << "\n  wanted   "
                                  << s.expected;
    }
  }
};

TEST_F(GameLoopTest, FromAFreshInstallThroughAWonAndALostMatchToTheNextLevel) {
  const std::string list = kList;
  auto health = std::make_shared<std::string>();
  std::vector<Step> steps = {
      // The lobby of a fresh install, under the splash and the login panel.
      is("scene", "Menu 0"),
      is("get /Splash.active", "true"),
      is("get /LoginPanel.active", "true"),
      is("get /Canvas/CoinBar/CoinText#Text.text", "\"0\""),
      is("get /Canvas/Main/RankPanel/LevelText#Text.text", "\"1\""),
      ok("wait 3.1"),
      is("get /Splash/policy.active", "true"),
      ok("click /Splash/policy/Panel/Agree"),
      is("get /Splash.active", "false"),
      ok("click /LoginPanel/Panel/LoginButton"),
      ok("frames 2"),
      is("get /LoginPanel.active", "false"),
      // A first launch asks for consent before anything is played.
      is("get /Canvas/Consent/ConsentPanel.active", "true"),
      ok("click /Canvas/Consent/ConsentPanel/Box/Agree"),
      is("get /Canvas/Consent/ConsentPanel.active", "false"),
      // START: the level of rank 1 behind the loading bar.
      ok("click /Canvas/Main/StartButton"),
      is("get /Canvas/Loading.active", "true"),
      ok("wait 1.1"),
      is("scene", "1 1"),
      is("get /MatchHUD/EnemyPanel/EnemyCounter#Text.text", "\"4\""),
      is("get /MatchHUD/RankPanel/CoinText#Text.text", "\"0 / 100\""),
      // So that only the zone hurts the player below.
      ok("set /Enemies/Enemy0#AIController.Demage 0"),
      ok("set /Enemies/Enemy1#AIController.Demage 0"),
      ok("set /Enemies/Enemy2#AIController.Demage 0"),
      ok("set /Enemies/Enemy3#AIController.Demage 0"),
      // Loot: the rifle from the pick-up list; fight: an enemy in front, aimed at and shot.
      ok("click " + list + "/Rifle\""),
      ok("frames 2"),
      is("get /Player#ShootBehaviour.activeWeapon", "2"),
      ok("hold Aim"),
      ok("frames 30"),
      ok("set /Enemies/Enemy1.position [0.4,0,12]"),
      ok("frames 1"),
      ok("hold Fire1"),
      ok("frames 20"),
      ok("release Fire1"),
      ok("release Aim"),
      negative("get /Enemies/Enemy1#AIController.HEALTH"),
      is("get /MatchHUD/EnemyPanel/EnemyCounter#Text.text", "\"3\""),
      // Two more fall to the console (hits count within 70 units of the player).
      ok("call /Enemies/Enemy0#AIController.TakeDamage [0,1,0] [0,0,1] 60"),
      ok("call /Enemies/Enemy2#AIController.TakeDamage [0,1,0] [0,0,1] 60"),
      ok("frames 1"),
      is("get /MatchHUD/EnemyPanel/EnemyCounter#Text.text", "\"1\""),
      // The zone: shrinking after its first wait (20 s); outside it hurts once a second, inside not.
      ok("wait 25"),
      is("get /Zone#Zone.IsShrinking", "true"),
      is("get /MatchHUD/RankPanel/CoinText#Text.text", "\"45 / 100\""),
      is("get /Player#PlayerHealthManager.CurHealth", "10000.0"),
      ok("set /Player.position [60,0,-60]"),
      ok("wait 2.5"),
      // Three seconds of damage, 1 each (2 once the shrink under way has finished).
      between("get /Player#PlayerHealthManager.CurHealth", 9993, 9997),
      ok("set /Player.position [0,0,0]"),
      ok("frames 1"),
      keep("get /Player#PlayerHealthManager.CurHealth", health),
      ok("wait 2.5"),
      same("get /Player#PlayerHealthManager.CurHealth", health),
      // The last one falls; the won panel; the lobby tapped at once, before its coins come.
      ok("set /Enemies/Enemy3.position [3,0,3]"),
      ok("call /Enemies/Enemy3#AIController.TakeDamage [3,1,3] [0,0,1] 60"),
      ok("frames 1"),
      is("get /MatchHUD/EnemyPanel/EnemyCounter#Text.text", "\"0\""),
      ok("wait 4.05"),
      is("get /MatchHUD/Won.active", "true"),
      is("get /MatchHUD/Lost.active", "false"),
      ok("click /MatchHUD/Won/LobbyButton"),
      ok("frames 2"),
      is("scene", "Menu 0"),
      // Later splashes and logins of the launch pass by themselves; consent was given.
      is("get /Splash.active", "false"),
      is("get /LoginPanel.active", "false"),
      is("get /Canvas/Consent/ConsentPanel.active", "false"),
      is("get /Canvas/CoinBar/CoinText#Text.text", "\"60\""),
      is("get /Canvas/Main/RankPanel/LevelText#Text.text", "\"1\""),
      // The wardrobe: a free jacket, kept on leaving it.
      ok("click /Canvas/Main/WardrobeButton"),
      is("get /Canvas/Wardrobe.active", "true"),
      ok("click /Canvas/Wardrobe/Box/Tabs/JACKET"),
      ok("click /Canvas/Wardrobe/Box/JacketPanel/Item1"),
      ok("click /Canvas/Wardrobe/Done"),
      is("get /Canvas/Main.active", "true"),
      is("get /PlayerData#SavePlayerData.jacket", "1"),
      // The settings: low quality, saved.
      ok("click /Canvas/Main/SettingsButton"),
      is("get /Canvas/SettingMenu.active", "true"),
      ok("call /Canvas/SettingMenu/Quality/Low#Toggle.setIsOn true"),
      ok("click /Canvas/SettingMenu/Save"),
      ok("click /Canvas/SettingMenu/Back"),
      is("get /Canvas/Main.active", "true"),
      is("get /PlayerData#SavePlayerData.GraphicsQuility", "0"),
      // The next match, dressed; three kills raise the rank; then the player falls.
      ok("click /Canvas/Main/StartButton"),
      ok("wait 1.1"),
      is("scene", "1 1"),
      is("get /PlayerData#SavePlayerData.jacket", "1"),
      is("get /MatchHUD/RankPanel/CoinText#Text.text", "\"60 / 100\""),
      ok("call /Enemies/Enemy0#AIController.TakeDamage [0,1,0] [0,0,1] 60"),
      ok("call /Enemies/Enemy1#AIController.TakeDamage [0,1,0] [0,0,1] 60"),
      ok("call /Enemies/Enemy2#AIController.TakeDamage [0,1,0] [0,0,1] 60"),
      ok("wait 5.1"),
      is("get /MatchHUD/RankPanel/CoinText#Text.text", "\"0 / 150\""),
      is("get /MatchHUD/RankPanel/LevelText#Text.text", "\"2\""),
      ok("wait 1"),
      is("get /MatchHUD/LevelUp.active", "true"),
      ok("call /Player#PlayerHealthManager.TakeDamageOne 20000"),
      ok("wait 4.05"),
      is("get /MatchHUD/Lost.active", "true"),
      is("get /MatchHUD/Won.active", "false"),
      ok("click /MatchHUD/Lost/LobbyButton"),
      ok("frames 2"),
      is("scene", "Menu 0"),
      is("get /Canvas/Main/RankPanel/LevelText#Text.text", "\"2\""),
      is("get /Canvas/CoinBar/CoinText#Text.text", "\"0\""),
      // Rank 2 starts level 2.
      ok("click /Canvas/Main/StartButton"),
      ok("wait 1.1"),
      is("scene", "2 2"),
      is("get /PlayerData#SavePlayerData.GraphicsQuility", "0"),
  };
  play(steps);
}

}  // namespace
}  // namespace zf::test
