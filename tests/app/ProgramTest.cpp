#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
 protected:
  TempDir dir{"zf-program"};
  ProgramTest() { fs::create_directories(dir / "data"); }
  std::string data() const { return "--data-dir " + (dir / "data").string(); }
  // A copy of the real content folder that a test may break.
  std::string contentCopy() {
    fs::copy(ZF_CONTENT, dir / "content", fs::copy_options::recursive);
    return (dir / "content").string();
  }
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  static int lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
  }
};

TEST_F(ProgramTest, PrefsPersistBetweenRuns) {
  auto first = runZonefall(data() + " --exec 'prefs set Coin int 90; prefs; quit'");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out.rfind("ok\n", 0), 0u) << first.out;
  EXPECT_NE(first.out.find("\nCoin\tint\t90\tSavePlayerData.coin\n"), std::string::npos)
      << first.out;
  // This run never sets Coin, so the 90 it lists can only come from the store the first run left.
  auto second =
      runZonefall(data() +
                  " --exec 'prefs set Zed string two words; prefs set Zed string \"two words\";"
                  " prefs set GQ float 1.5; prefs'");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // Keys in byte order: capitals first, so "Coin" before "Zed"; floats in their shortest text.
  const auto coin = second.out.find("\nCoin\tint\t90\tSavePlayerData.coin\n");
  const auto zed = second.out.find("\nZed\tstring\ttwo words\n");
  EXPECT_NE(coin, std::string::npos) << second.out;
  EXPECT_NE(zed, std::string::npos) << second.out;
  EXPECT_LT(coin, zed);
  EXPECT_NE(second.out.find("\nCamSX\tfloat\t0.6\tSavePlayerData.CamSX\n"), std::string::npos)
      << second.out;
  // A record key stored with another type says what the record expects.
  EXPECT_NE(second.out.find("\nGQ\tfloat\t1.5\tSavePlayerData.GraphicsQuility (wants int)\n"),
            std::string::npos)
      << second.out;
  // Unquoted, "two words" is two arguments and the command is refused; in quotes it is one. The
  // refusal does not stop the commands after it.
  EXPECT_EQ(second.out.rfind("error: prefs set KEY int|float|string VALUE\nok\nok\n", 0), 0u)
      << second.out;
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
}

// Console lines and their answers, in order in one run on the menu scene: errors name what was
// not found and the run goes on; input commands reach the touch controls.
TEST_F(ProgramTest, ConsoleLinesGiveTheirAnswers) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const struct {
    std::string line, answer;
  } cases[] = {
      {"bogus", "error: unknown command \"bogus\""},
      {"get /Nope.name", "error: no object /Nope"},
      {"get /PlayerData#Nope.x", "error: unknown class \"Nope\""},
      {"call /PlayerData#Transform.fly", "error: no operation \"fly\" on Transform"},
      {"set /PlayerData.position [1, 2, 3]", "ok"},
      {"get /PlayerData.position", "[1.0,2.0,3.0]"},
      {"set /PlayerData.position " + deep, "error: set: value: nested deeper than 64 levels"},
      {"get /PlayerData.name", "\"PlayerData\""},
      {"press Jump", "ok"},
      {"hold Fire1", "ok"},
      {"axis Horizontal 0.5", "ok"},
      {"frames 2", "ok"},
      {"release Fire1", "ok"},
      {"press Bogus", "error: no button \"Bogus\""},
      {"axis Vertical x", "error: axis: \"x\" is not a number"},
      {"click /PlayerData", "error: no Button on /PlayerData"},
      {"click /Nope", "error: no object /Nope"},
  };
  std::string script;
  for (const auto& c : cases)
    script += c.line + "\n";
  write(dir / "lines.txt", script);
  auto r = runZonefall(data() + " --script " + (dir / "lines.txt").string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto answers = r.lines();
  ASSERT_EQ(answers.size(), std::size(cases)) << r.out;
  for (std::size_t i = 0; i < answers.size(); ++i)
    EXPECT_EQ(answers[i], cases[i].answer) << cases[i].line.substr(0, 60);
}

TEST_F(ProgramTest, QuotesNameObjectsAndAxesWithSpaces) {
  // An unterminated quote runs to the end of --exec, so it comes last.
  auto r =
      runZonefall(data() +
                  " --scene 1 --exec 'set \"/Main Camera#ThirdPersonOrbitCam.angleH\" 90;"
                  " get \"/Main Camera#ThirdPersonOrbitCam.angleH\"; get /\"Main Camera\".tag;"
                  " axis \"Mouse X\" 1; frames 1; get \"/Main Camera#ThirdPersonOrbitCam.angleH\";"
                  " set /PlayerData.tag \"12\"; get /PlayerData.tag;"
                  " prefs set Motto string \"a; b \\\"c\\\"\"; prefs; axis \"Mouse X 1; quit'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> out;
  std::istringstream lines(r.out);
  for (std::string l; std::getline(lines, l);)
    out.push_back(l);
  // Nine replies come before the preference list and one error after it, so more than ten lines
  // makes the fixed indexes below valid.
  ASSERT_GT(out.size(), 10u) << r.out;
  EXPECT_EQ(out[0], "ok");
  EXPECT_EQ(out[1], "90.0");
  EXPECT_EQ(out[2], "\"MainCamera\"");
  EXPECT_EQ(out[3], "ok");
  EXPECT_GT(std::stof(out[5]), 90.0f) << r.out;  // the held axis turned the camera
  EXPECT_EQ(out[6], "ok");
  EXPECT_EQ(out[7], "\"12\"");  // quoted: text, not the number 12
  EXPECT_EQ(out[8], "ok");
  EXPECT_NE(std::find(out.begin() + 9, out.end(), "Motto\tstring\ta; b \"c\""), out.end()) << r.out;
  // The open quote swallows "; quit" as well, so quit never runs; the program ends with status 0
  // all the same when the commands run out.
  EXPECT_EQ(out.back(), "error: unterminated quote: \"Mouse X 1; quit") << r.out;
}

TEST_F(ProgramTest, FreshStoreHoldsTheFirstRunKeys) {
  auto r = runZonefall(data() + " --scene 0 --exec 'frames 3; prefs'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The whole output is compared, so a key added to or dropped from the first run's set fails
  // here, as does a changed default.
  EXPECT_EQ(r.out,
            "ok\n"
            "AimSX\tfloat\t0.5\tSavePlayerData.AimSX\n"
            "AimSY\tfloat\t0.5\tSavePlayerData.AimSY\n"
            "CG\tint\t1\tSavePlayerData.ColorGrading\n"
            "CamSX\tfloat\t0.6\tSavePlayerData.CamSX\n"
            "CamSY\tfloat\t0.6\tSavePlayerData.CamSY\n"
            "GQ\tint\t2\tSavePlayerData.GraphicsQuility\n"
            "InitValues\tint\t1\tSavePlayerData.Startup\n"
            "MUSIC\tfloat\t1\tSavePlayerData.MUSIC\n"
            "SFX\tfloat\t1\tSavePlayerData.SFX\n");
}

TEST_F(ProgramTest, AnEnemyRewardRaisesTheRankInLevelOne) {
  // Scene 1 is already up when the commands run, so it is loaded again after Coin is changed in
  // the store.
  auto r = runZonefall(
      data() +
      " --scene 1 --exec 'prefs set Coin int 90; load 1; frames 2;"
      " call /GameController#GameController.addCoin 15;"
      " get /MatchHUD/RankPanel/LevelText#Text.text; get /MatchHUD/RankPanel/CoinText#Text.text;"
      " frames 70; get /MatchHUD/LevelUp.active'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // 90 stored coins and 15 more make 105, enough for the next rank. The counter then reads 0 of
  // 150: none of the 105 is carried over.
  EXPECT_EQ(r.out, "ok\nok\nok\nok\n\"2\"\n\"0 / 150\"\nok\ntrue\n");
}

TEST_F(ProgramTest, TheZoneShrinksHurtsOutsideAndGoesWithTheMatch) {
  auto r =
      runZonefall(data() +
                  " --scene 1 --exec 'set /Enemies.active false; get /Zone#Zone.CurrentSafeZone;"
                  " wait 25;"
                  " get /Zone#Zone.CurrentSafeZone; set /Player.position [150,0,0]; frames 1;"
                  " get /Player#PlayerHealthManager.CurHealth; wait 2.5;"
                  " get /Player#PlayerHealthManager.CurHealth;"
                  " call /GameController#GameController.ClickLobby; frames 2; find Zone'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> out;
  std::istringstream lines(r.out);
  for (std::string l; std::getline(lines, l);)
    out.push_back(l);
  // With that first reply gone, even indexes 0 and 2 are the circle before and after the wait, 5
  // and 7 the two health readings, and 10 the answer to find.
  out.erase(out.begin());  // the enemies are away: only the zone hurts
  ASSERT_EQ(out.size(), 11u) << r.out;
  // Skips the nine characters of the key and its colon; stof then stops at the first character
  // that is not part of the number.
  auto radius = [](const std::string& circle) {
    return std::stof(circle.substr(circle.find("\"Radius\":") + 9));
  };
  EXPECT_LT(radius(out[2]), radius(out[0])) << r.out;
  // One hit a second outside, of the step (0) + 1; the menu has no zone.
  EXPECT_EQ(out[5], "9999.0");
  // The first hit landed in the single frame after the move. The 2.5 seconds that follow hold two
  // more, 9999 - 2 = 9997, with half a second to spare on the timing.
  EXPECT_EQ(out[7], "9997.0");
  EXPECT_EQ(out[10], "none");

  // The pause panel's exit takes the zone along too.
  auto paused =
      runZonefall(data() +
                  " --scene 1 --exec 'wait 1; call /PauseCanvas#PauseMenu.OnExit; frames 3;"
                  " scene; find Zone'");
  ASSERT_EQ(paused.exitCode, 0) << paused.err;
  EXPECT_NE(paused.out.find("Menu 0\nnone\n"), std::string::npos) << paused.out;
}

// The console's load leaves a match as the game's exits do: the zone kept alive by its damage
// goes, a pause ends (the next level's loading picture hides by itself), and an unknown scene is
// refused before anything is torn down.
TEST_F(ProgramTest, AConsoleLoadTearsTheMatchDown) {
  auto r = runZonefall(
      data() +
      " --scene 1 --exec 'set /Enemies.active false; set /Player.position [150,0,0]; wait 2;"
      " load Nowhere; find Zone; load 1; frames 2; find Zone;"
      " press Pause; frames 2; load 2; wait 2; get /LoadingCanvas/LoadScreen.active; scene'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("ok\nerror: no scene \"Nowhere\" in the build list\n/Zone\n"
                       "ok\nok\n/Zone\nok\nok\nok\nok\nfalse\n2 2\n"),
            std::string::npos)
      << r.out;
}

// ACCOUNT's "delete all" asks the host to clear the app's data: the simulated Android host does
// it as the phone would, and the game starts again in the lobby with nothing stored.
TEST_F(ProgramTest, ClearingTheAppsDataRestartsInTheLobbyWithNothingStored) {
  auto r = runZonefall(data() +
                       " --scene 1 --exec 'prefs set Coin int 90; prefs set Rank int 3; load Menu;"
                       " call /LoginPanel#ShowAD.CleanPackageData; frames 3; scene; prefs'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Menu 0\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Coin\tint\t90"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Rank\tint\t3"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, BadArgumentsGiveOneErrorLine) {
  for (const char* args : {"--bogus", "--frames x", "--dt 0", "--log-level loud", "--scene 99",
                           "--host-config /nonexistent.json"}) {
    auto r = runZonefall(data() + " " + args);
    EXPECT_NE(r.exitCode, 0) << args;
    // Exactly one line: no usage text and no second error following from the first.
    EXPECT_EQ(lines(r.err), 1) << args << ": " << r.err;
  }
}

// The window's libraries (SDL, GL, ImGui and the sound and display libraries under them) live in
// the desktop module, which only a window run loads: a headless start maps none of them.
TEST_F(ProgramTest, AHeadlessRunLoadsNoWindowLibrary) {
  ::setenv("LD_DEBUG", "libs", 1);
  const auto r = runZonefall(data() + " --scene 0 --exec quit", 60);
  ::unsetenv("LD_DEBUG");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  if (r.err.find("libstdc++") == std::string::npos)
    GTEST_SKIP() << "the dynamic loader does not list what it loads here";
  for (const char* library : {"libzonefall_desktop", "libSDL2", "libepoxy", "libX11", "libasound"})
    EXPECT_EQ(r.err.find(library), std::string::npos) << library;
}

TEST_F(ProgramTest, BrokenStartSceneIsRefusedWithOneLine) {
  const std::string content = contentCopy();
  struct Case {
    const char* scene;
    const char* fragment;
  };
  // From text that is cut off, through a class that is unknown and one that is known but cannot be
  // created, to a bad layer, a value of the wrong type and a second Transform. Each fragment is
  // the part of the message that tells its case from the others.
  const Case cases[] = {
      {R"({"objects": [ {"name": )", "not valid JSON"},
      {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchClass"}]}]})",
       "/A: component \"NoSuchClass\": unknown class"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Behaviour"}]}]})",
       "cannot be created"},
      {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "/A: layer"},
      {R"({"objects": [{"name": "A", "position": "here"}]})", "/A: position: expected [x, y, z]"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
       "every object has one"},
  };
  for (const auto& c : cases) {
    // Just this scene is replaced and the rest of the copied content stays as it is, so the error
    // has to name 1.json.
    write(fs::path(content) / "scenes" / "1.json", c.scene);
    auto r = runZonefall(data() + " --content " + content + " --scene 1 --frames 2");
    EXPECT_NE(r.exitCode, 0) << c.scene;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("1.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
  }
}

TEST_F(ProgramTest, ReplayReproducesARunAndStopsAtTheFirstDifference) {
  const std::string content = contentCopy();
  write(fs::path(content) / "scenes" / "1.json",
        R"({"objects": [{"name": "Box", "position": [0, 1, 0]}]})");
  const std::string rec = (dir / "run.rec").string();
  auto recorded = runZonefall(data() + " --content " + content +
                              " --scene 1 --seed 7 --frames 150 --record " + rec);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  std::ifstream in(rec);
  std::string header;
  std::getline(in, header);
  EXPECT_NE(header.find("\"seed\":7"), std::string::npos) << header;
  EXPECT_NE(header.find("\"scene\":\"1\""), std::string::npos) << header;

  auto same = runZonefall(data() + " --content " + content + " --replay " + rec);
  EXPECT_EQ(same.exitCode, 0) << same.err;

  write(fs::path(content) / "scenes" / "1.json",
        R"({"objects": [{"name": "Box", "position": [0, 2, 0]}]})");
  auto changed = runZonefall(data() + " --content " + content + " --replay " + rec);
  EXPECT_NE(changed.exitCode, 0);
  EXPECT_EQ(lines(changed.err), 1) << changed.err;
  EXPECT_NE(changed.err.find("replay: state differs at frame 1 "), std::string::npos)
      << changed.err;
}

// The lobby shows the coins: a replay must start from the coins the recording started from, and
// its sign-in reward must not reach the data folder, so the same file replays on any folder, as
// often as asked. A recording from before headers held the record runs on the folder's (here
// one as it was before the recording), and does not write it either.
TEST_F(ProgramTest, AReplayRunsOnTheRecordItStartedFromAndWritesNoStore) {
  const std::string now = " --now 2025-01-26T10:00:00+08:00 --scene Menu --frames 80";
  const std::string signIn = " --exec 'call /Canvas/SignInPanel#SignInPanel.SignIn'";
  auto coins = [&](const std::string& dataDir) {
    const auto r = runZonefall("--data-dir " + dataDir + " --exec 'prefs; quit'");
    const auto at = r.out.find("\nCoin\tint\t");
    return at == std::string::npos ? std::string("none")
                                   : r.out.substr(at + 10, r.out.find('\t', at + 10) - at - 10);
  };
  ASSERT_EQ(runZonefall(data() + " --exec 'prefs set Coin int 90; quit'").exitCode, 0);
  const std::string before = (dir / "before").string();
  fs::copy(dir / "data", before, fs::copy_options::recursive);
  const std::string rec = (dir / "signin.rec").string();
  auto recorded = runZonefall(data() + now + signIn + " --record " + rec);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const std::string folder = (dir / "data").string();
  ASSERT_EQ(coins(folder), "95") << "the sign-in paid 5";
  std::string header, body;
  {
    std::ifstream in(rec);
    std::getline(in, header);
    body.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(header.find("[\"Coin\",\"int\",90]"), std::string::npos) << header;

  const std::string empty = (dir / "empty").string();
  for (const std::string& on : {folder, folder, empty, empty}) {
    SCOPED_TRACE(on);
    auto replayed = runZonefall("--data-dir " + on + now + signIn + " --replay " + rec);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  }
  EXPECT_EQ(coins(folder), "95");
  EXPECT_EQ(coins(empty), "none");

  const auto cut = header.find(",\"record\":");
  ASSERT_NE(cut, std::string::npos);
  const std::string old = (dir / "old.rec").string();
  write(old, header.substr(0, cut) + header.substr(header.find("]]", cut) + 2) + "\n" + body);
  for (int i = 0; i < 2; ++i) {
    auto replayed = runZonefall("--data-dir " + before + now + signIn + " --replay " + old);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  }
  EXPECT_EQ(coins(before), "90");
}

}  // namespace
}  // namespace zf::test
