// The program end to end: the clock override the calendar reads, the menu's ad overlays and the
// simulated hosts as a host configuration makes them answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

// Each test runs the program on an empty data directory of its own, so no saved state passes from
// one test to the next.
class AdsProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir / "data"); }
  RunResult run(const std::string& args) {
    return runZonefall("--data-dir " + (dir / "data").string() + " " + args);
  }
  // Returns an option that starts with a space, so it can be joined to other arguments. The
  // temporary stream closes at the end of its statement, so the file is complete before the
  // program reads it.
  std::string hostConfig(const std::string& json) {
    const fs::path p = dir / "host.json";
    std::ofstream(p) << json;
    return " --host-config " + p.string();
  }
  // Keeps the order of the text and takes a matching line once, however often it holds the part.
  static std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
  }
  TempDir temp{"zf-ads-program"};
  // Initialised from temp, so it has to stay declared after it.
  fs::path dir = temp.path();
};

TEST_F(AdsProgramTest, TheCalendarReadsTheClockOfTheCommandLine) {
  struct Case {
    const char* args;
    const char* out;  // IsWorkDay, IsWeekend
  };
  // 1737856800 is the same instant as 2025-01-26T10:00:00+08:00, a Sunday that is also a make-up
  // work day, hence true twice. When both options are given, --tz decides the zone: with +00:00
  // the make-up Sunday turns into an ordinary Saturday. The two October rows are a listed holiday
  // on a Monday and a Thursday in a year the list doesn't cover.
  const Case cases[] = {
      {"--now 2025-01-26T10:00:00+08:00", "true\ntrue\n"},  // the zone of --now
      {"--now 1737856800 --tz +08:00", "true\ntrue\n"},
      {"--now 2025-01-26T10:00:00+08:00 --tz +00:00", "false\ntrue\n"},  // Saturday 18:00
      {"--now 2025-10-06T10:00:00+08:00", "false\nfalse\n"},
      {"--now 2026-10-01T10:00:00+08:00", "true\nfalse\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = run(std::string(c.args) +
                            " --exec 'get /AreaAdMgr#AreaAdMgr.IsWorkDay;"
                            " get /AreaAdMgr#AreaAdMgr.IsWeekend'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
  // The clock alone decides the answer; a script can't override it.
  const RunResult readOnly = run("--exec 'set /AreaAdMgr#AreaAdMgr.IsWorkDay false'");
  EXPECT_EQ(readOnly.out, "error: IsWorkDay is read-only\n");
}

TEST_F(AdsProgramTest, ABadClockArgumentIsOneErrorLine) {
  // In turn: not a date, an instant without a zone, an offset out of range and a zone given by
  // name.
  for (const char* args :
       {"--now tomorrow", "--now 2025-01-26T10:00:00", "--tz +15:00", "--tz Europe/Berlin"}) {
    const RunResult r = run(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
  }
}

TEST_F(AdsProgramTest, TheMenusAdScheduleAndTheAlternatingAd) {
  const RunResult r =
      run("--seconds 50 --exec 'call /LoginPanel#ShowAD.StartGame;"
          " call /ADSS#ADSS.ShowDiffrentAD; call /ADSS#ADSS.ShowDiffrentAD;"
          " call /ADSS#ADSS.ShowDiffrentAD; call /ADSS#ADSS.ShowDiffrentAD'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The whole list is compared, so the order counts and no other Android request may appear during
  // the run. The alternation starts with ShowAD_YS in each new process.
  EXPECT_EQ(linesWith(r.err, "android host: "),
            (std::vector<std::string>{"android host: StartGame", "android host: ShowAD_YS",
                                      "android host: ShowJLVideo", "android host: ShowAD_YS",
                                      "android host: ShowJLVideo"}));
  // These counts belong to a run of 50 seconds; check them again if --seconds changes.
  EXPECT_EQ(linesWith(r.err, "quick-game host: createBannerAd").size(), 2u);
  EXPECT_EQ(linesWith(r.err, "quick-game host: createInterstitialAd").size(), 1u);
  EXPECT_EQ(linesWith(r.err, "!isNoFirst").size(), 1u);
  EXPECT_EQ(linesWith(r.err, "Failed to get city address: ").size(), 1u);
}

TEST_F(AdsProgramTest, TheLoginPanelWaitsForTheHostsAnswer) {
  // The wait of 3.5 s outlasts the three seconds before the policy opens. The three frames after
  // the login click give the simulated host time to answer.
  const std::string steps =
      " --exec 'wait 3.5; get /Splash/policy.active; click /Splash/policy/Panel/Agree;"
      " get /Splash.active; click /LoginPanel/Panel/LoginButton; frames 3;"
      " get /LoginPanel.active; get /LoginPanel/Panel/LoginButton#Button.interactable'";
  const RunResult accepted = run(steps);
  ASSERT_EQ(accepted.exitCode, 0) << accepted.err;
  // One line for each of the eight commands. The last two say that the panel is hidden and its
  // button still disabled.
  EXPECT_EQ(accepted.out, "ok\ntrue\nok\nfalse\nok\nok\nfalse\nfalse\n");

  const RunResult cancelled =
      run(hostConfig(R"({"quickGame": {"loginError": {"code": 7004, "data": "cancel"}}})") + steps);
  ASSERT_EQ(cancelled.exitCode, 0) << cancelled.err;
  // Only the last two lines differ from the accepted login: the panel stays and its button can be
  // pressed again.
  EXPECT_EQ(cancelled.out, "ok\ntrue\nok\nfalse\nok\nok\ntrue\ntrue\n");
  EXPECT_EQ(linesWith(cancelled.err, "玩家取消登录，返回游戏界面让玩家重新登录。").size(), 1u);
}

}  // namespace
}  // namespace zf::test
