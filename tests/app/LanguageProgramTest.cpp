// The "Language" preference through the program, as a player meets it: stored from the console
// before a level, the zone countdown's label is in that language; chosen in a match's settings,
// SAVE stores it and the countdown follows at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

class LanguageProgramTest : public ::testing::Test {
 protected:
  TempDir temp{"zf-language"};
  fs::path dir = temp.path();
  void SetUp() override { fs::create_directories(dir / "data"); }

  // The answer line of every command, in order, from the lobby.
  std::vector<std::string> run(const std::vector<std::string>& commands) {
    std::string exec;
    for (const std::string& c : commands)
      exec += (exec.empty() ? "" : "; ") + c;
    const RunResult r = runZonefall(
        "--data-dir " + (dir / "data").string() +
            " --content " ZF_CONTENT " --scene 0 --log-level error --exec '" + exec + "'",
        120);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> out = r.lines();
    EXPECT_EQ(out.size(), commands.size()) << r.out;
    out.resize(commands.size());
    return out;
  }
};

constexpr const char* kCountdown = "get /MatchHUD/ZoneTime#Text.text";

TEST_F(LanguageProgramTest, TheStoredLanguageNamesTheZoneCountdownInLevelOne) {
  struct Case {
    const char* set;  // nothing for an absent key
    const char* label;
  };
  const Case cases[] = {
      {"", "区域收缩"},
      {"prefs set Language int 0", "区域收缩"},
      {"prefs set Language int 1", "Zone shrinks in"},
      {"prefs set Language int 7", "区域收缩"},  // no such column: the game's own texts
  };
  for (const Case& c : cases) {
    const std::vector<std::string> out =
        run({std::string(*c.set ? c.set : "scene"), "load 1", "frames 2", "wait 2", kCountdown});
    EXPECT_NE(out[4].find(c.label), std::string::npos) << c.set << ": " << out[4];
    EXPECT_NE(out[4].find("<b><color=red>"), std::string::npos) << "the seconds as before";
  }
}

TEST_F(LanguageProgramTest, SaveInTheMatchsSettingsStoresTheLanguageAndTheCountdownFollows) {
  const std::string pause = "/PauseCanvas#PauseMenu";
  const std::vector<std::string> out = run({
      "load 1",
      "frames 2",
      "wait 2",
      kCountdown,
      "call " + pause + ".OnLanguageChange 1",
      "wait 1",
      kCountdown,  // chosen, not saved: as it was
      "call " + pause + ".OnSave",
      "wait 1",
      kCountdown,
      "load 1",
      "frames 2",
      "wait 2",
      kCountdown,
      "get /PlayerData#SavePlayerData.Language",
      "call " + pause + ".LoadSettingsValues",
      "get /PauseCanvas/PausePanel/Settings/Language/English#Toggle.isOn",
  });
  EXPECT_NE(out[3].find("区域收缩"), std::string::npos) << out[3];
  EXPECT_NE(out[6].find("区域收缩"), std::string::npos) << out[6];
  EXPECT_NE(out[9].find("Zone shrinks in"), std::string::npos) << "at SAVE: " << out[9];
  EXPECT_NE(out[13].find("Zone shrinks in"), std::string::npos) << "the next match: " << out[13];
  EXPECT_EQ(out[14], "1") << "stored by SAVE";
  EXPECT_EQ(out[16], "true") << "the settings show it";
}

}  // namespace
}  // namespace zf::test
