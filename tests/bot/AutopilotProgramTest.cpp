// The autopilot in the program: --bot from a fresh install plays match after match; a seeded run
// repeats exactly; a recording of it replays with every checksum; the console's bot command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

class AutopilotProgramTest : public ::testing::Test {
 protected:
  TempDir temp{"zf-autopilot"};
  fs::path dir = temp.path();
  // A fresh data folder of its own for each run.
  std::string data(const std::string& name) {
    fs::create_directories(dir / name);
    return "--data-dir " + (dir / name).string() + " --log-level error ";
  }
  static std::string slurp(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static int storedInt(const std::string& prefs, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(prefs, m, std::regex("(^|\n)" + key + "\tint\t(-?[0-9]+)"))) return 0;
    return std::stoi(m[2]);
  }
};

TEST_F(AutopilotProgramTest, FromAFreshInstallItWinsMatchAfterMatchAndRisesInRank) {
  // Level 1 pays 60 coins a win: a rank takes two wins, with the lobby between them.
  const RunResult r = runZonefall(data("a") + "--bot --seed 2 --exec 'wait 90; prefs'", 60);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string prefs = r.out.substr(r.out.find('\n') + 1);
  EXPECT_GE(storedInt(prefs, "Rank"), 1) << prefs;
}

TEST_F(AutopilotProgramTest, ASeededRunRepeatsExactly) {
  auto record = [&](const std::string& name, int seed) {
    const fs::path file = dir / (name + ".rec");
    const RunResult r = runZonefall(data(name) + "--scene 1 --bot --seed " + std::to_string(seed) +
                                        " --seconds 20 --record " + file.string(),
                                    60);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return slurp(file);
  };
  const std::string first = record("first", 11);
  EXPECT_EQ(first, record("second", 11)) << "same seed, same input frame by frame";
  EXPECT_NE(first.find("Fire1"), std::string::npos) << "it fought";
  EXPECT_NE(first, record("other", 12)) << "another seed, another match";
}

TEST_F(AutopilotProgramTest, ARecordedRunFromTheLobbyReplaysWithEveryChecksum) {
  // Its taps on the lobby's screens and on the pick-up list are in the recording with the rest.
  const fs::path file = dir / "run.rec";
  const RunResult rec =
      runZonefall(data("rec") + "--bot --seed 5 --seconds 25 --record " + file.string(), 60);
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  const std::string recording = slurp(file);
  EXPECT_NE(recording.find("|d11:"), std::string::npos) << "no tap recorded";
  const RunResult play = runZonefall(data("play") + "--replay " + file.string(), 60);
  EXPECT_EQ(play.exitCode, 0) << play.err;
  EXPECT_EQ(play.err.find("checksum"), std::string::npos) << play.err;
}

TEST_F(AutopilotProgramTest, TheConsoleSwitchesItOnAndOff) {
  const RunResult r = runZonefall(
      data("c") +
      "--scene 1 --exec 'bot; bot on; bot; frames 30; bot off; bot; bot maybe; bot on off'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "off\nok\non\nok\nok\noff\nerror: bot takes on or off\nerror: bot takes on or off\n");
  const RunResult both = runZonefall(data("d") + "--bot --replay " + (dir / "none.rec").string());
  EXPECT_EQ(both.exitCode, 2) << "a replay plays its recorded input";
}

}  // namespace
}  // namespace zf::test
