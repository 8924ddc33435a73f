// The lobby and the pause panel driven from the command line, with a fresh data folder each.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

// Each test works on its own temporary folder, so a preference one test stores never reaches
// another, while several runs inside one test share what was saved.
class MenusProgramTest : public ::testing::Test {
 protected:
  TempDir temp{"zf-menus-program"};
  // Declared after temp because members initialise in declaration order and this path is read from
  // it.
  fs::path dir = temp.path();
  // The commands go inside single quotes for the shell, so they must not contain a single quote
  // themselves.
  RunResult run(const std::string& commands) {
    return runZonefall("--data-dir " + dir.string() + " --exec '" + commands + "'");
  }
};

TEST_F(MenusProgramTest, APaidChoiceSpendsExactlyTwoHundredCoins) {
  auto r =
      run("scene; prefs set Coin int 200; load 0; frames 1; "
          "call /MainMenu#MainMenu.onChangeJacketByCoin 3; prefs");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Menu 0\n", 0), 0u) << r.out;
  // The leading newline and the tabs around the 0 match the whole value, so 10 or 200 would not
  // pass.
  EXPECT_NE(r.out.find("\nCoin\tint\t0\t"), std::string::npos) << r.out;
}

TEST_F(MenusProgramTest, RankNineStartsTheLevelOfBuildIndexTen) {
  auto r =
      run("prefs set Rank int 9; load 0; frames 1; call /MainMenu#MainMenu.StartGame; wait 0.5; "
          "scene; wait 1.5; scene");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The scene is asked twice: half a second after StartGame the menu is still active, and 1.5
  // seconds later level 10 has replaced it.
  EXPECT_NE(r.out.find("\nMenu 0\nok\n10 10\n"), std::string::npos) << r.out;
}

TEST_F(MenusProgramTest, PauseStopsTimeAndExitReturnsToTheLobby) {
  auto r = runZonefall("--data-dir " + dir.string() +
                       " --scene 1 --exec 'press Pause; frames 3; "
                       "get /PauseCanvas#PauseMenu.timeScale; call /PauseCanvas#PauseMenu.OnExit; "
                       "frames 2; scene; scene now'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "ok\nok\n0.0\nok\nok\nMenu 0\nerror: scene takes nothing\n");
  EXPECT_NE(r.err.find("android host: ShowAD_YS"), std::string::npos) << r.err;
}

TEST_F(MenusProgramTest, TheSidePanelsRunFromTheConsoleOnTheCommandLinesClock) {
  const std::string panels =
      " --exec 'call /Canvas/SignInPanel#SignInPanel.SignIn; "
      "call /Canvas/SignInPanel#SignInPanel.SignIn; prefs'";
  // The calls share one data folder, so the second date sees the sign-in stored by the first.
  const auto at = [&](const std::string& now) {
    return runZonefall("--data-dir " + dir.string() + " --now " + now + panels);
  };
  auto r = at("2026-03-01T09:00:00+08:00");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The second SignIn on the same day returns 0: a day pays once.
  EXPECT_EQ(r.out.rfind("5\n0\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\nDAY\tint\t1\n"), std::string::npos) << r.out;
  // The next launch on the next day pays day 2; its stored record kept day 1's coins.
  r = at("2026-03-02T09:00:00+08:00");
  EXPECT_EQ(r.out.rfind("10\n0\n", 0), 0u) << r.out;
  // 5 from day 1 plus 10 from day 2 makes 15.
  EXPECT_NE(r.out.find("\nCoin\tint\t15\t"), std::string::npos) << r.out;

  // Stamina: 3 points, last refill 7 minutes before now (local milliseconds since 1970).
  r = runZonefall(
      "--data-dir " + dir.string() +
      " --now 2026-03-01T09:00:00+08:00 --exec 'prefs set TiLiFirst int 1; "
      "prefs set TiLi int 3; prefs set beforeTime string 1772355180000; "
      "click /Canvas/Main/OpenStaminaPanel; get /Canvas/StaminaPanel#StaminaPanel.TiLi; "
      "get /Canvas/StaminaPanel#StaminaPanel.secondsToNext; "
      "set /Canvas/StaminaPanel#StaminaPanel.secondsToNext 1; "
      "set /Canvas/StaminaPanel#StaminaPanel.TiLi 99; prefs'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Cuts the output before the first preference row, leaving just the console's answers.
  const auto lines = r.out.substr(0, r.out.find("\nAimSX"));
  // The clock runs on from --now while the program starts.
  EXPECT_TRUE(lines.starts_with("ok\nok\nok\nok\n6\n")) << r.out;
  // Seven minutes at one point per two minutes turn 3 points into 6 and leave one minute over, so
  // up to 60 seconds remain; the lower bound of 50 allows for start-up time.
  const int left = std::stoi(lines.substr(std::string("ok\nok\nok\nok\n6\n").size()));
  EXPECT_GE(left, 50);
  EXPECT_LE(left, 60);
  EXPECT_NE(lines.find("\nerror: secondsToNext is read-only\nok"), std::string::npos) << r.out;
  // The 99 set above is stored as 10, the upper limit.
  EXPECT_NE(r.out.find("\nTiLi\tint\t10\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace zf::test
