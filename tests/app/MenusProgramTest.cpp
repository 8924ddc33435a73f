// The lobby and the pause panel driven from the command line, with a fresh data folder each.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunProgram.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

class MenusProgramTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zf-menus-program-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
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
  EXPECT_NE(r.out.find("\nCoin\tint\t0\t"), std::string::npos) << r.out;
}

TEST_F(MenusProgramTest, RankNineStartsTheLevelOfBuildIndexTen) {
  auto r =
      run("prefs set Rank int 9; load 0; frames 1; call /MainMenu#MainMenu.StartGame; wait 0.5; "
          "scene; wait 1.5; scene");
  ASSERT_EQ(r.exitCode, 0) << r.err;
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

}  // namespace
}  // namespace zf::test
