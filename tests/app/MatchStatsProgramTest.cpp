// --stats and the console's `stats` through the program: a short match in level 1
// (tests/scenarios/match_stats.txt) and its lines, a loss to the zone, and the errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class MatchStatsProgramTest : public ::testing::Test {
 protected:
  TempDir temp{"zf-stats"};
  fs::path dir = temp.path();
  void SetUp() override { fs::create_directories(dir / "data"); }
  std::string args() const {
    return "--data-dir " + (dir / "data").string() +
           " --content " ZF_CONTENT " --log-level error --stats " + (dir / "stats.jsonl").string();
  }
  static std::vector<Json> jsonLines(std::istream& in) {
    std::vector<Json> out;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] == '{') out.push_back(Json::parse(line));
    return out;
  }
  std::vector<Json> fileLines() const {
    std::ifstream in(dir / "stats.jsonl");
    return jsonLines(in);
  }
};

TEST_F(MatchStatsProgramTest, AWonMatchWritesItsLineWhenTheRunEnds) {
  const fs::path script = fs::path(ZF_CONTENT) / ".." / "tests" / "scenarios" / "match_stats.txt";
  const auto r = runZonefall(args() + " --scene 1 --seed 7 --script " + script.string(), 120);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 2u) << "one line per match";
  // The start scene's match, left at once by the load.
  EXPECT_EQ(lines[0]["level"], 1);
  EXPECT_EQ(lines[0]["result"], "none");
  EXPECT_EQ(lines[0]["shots"], 0);

  const Json& m = lines[1];
  EXPECT_EQ(m["level"], 1);
  EXPECT_EQ(m["seed"], 7);
  EXPECT_EQ(m["result"], "win");
  EXPECT_EQ(m["kills"], 4);
  EXPECT_EQ(m["shots"], 4);
  EXPECT_EQ(m["hits"], 3);
  // three rifle hits of 25 (the third kills) and three of 100 from the console
  EXPECT_EQ(m["damageDealt"], 375.0);
  EXPECT_EQ(m["damageTaken"]["zone"], 0.0) << "the zone's hit came after the win";
  EXPECT_EQ(m["damageTaken"]["enemies"], 0.0) << "no enemy fired back before it fell";
  EXPECT_EQ(m["loot"], Json::parse(R"({"weapon":1,"ammo":0,"aidKit":0,"helmet":0,"bag":0})"));
  EXPECT_EQ(m["coinsEarned"], 60);
  EXPECT_EQ(m["rankBefore"], 0);
  EXPECT_EQ(m["rankAfter"], 1);
  // the win comes in the frame after the last kill, about 2.7 s in
  EXPECT_GT(m["duration"], 2.0);
  EXPECT_LT(m["duration"], 3.0);
  EXPECT_GT(m["frames"], 500);
  EXPECT_GT(m["frameMs"]["p50"], 0.0);
  EXPECT_GE(m["frameMs"]["p99"], m["frameMs"]["p50"]);
  EXPECT_GT(m["maxRssKb"], 0);
  EXPECT_GE(m["maxRssKb"], m["rssKb"]);

  // The console's replies: before the console's kills, and the last one, which the file's line
  // repeats (the run ended right after it).
  std::istringstream out(r.out);
  const auto replies = jsonLines(out);
  ASSERT_EQ(replies.size(), 3u) << r.out;
  EXPECT_EQ(replies[0]["result"], "none");
  EXPECT_EQ(replies[0]["kills"], 1);
  EXPECT_EQ(replies[0]["shots"], 4);
  EXPECT_EQ(replies[1]["result"], "win") << "stats wait stops at the result";
  EXPECT_EQ(replies[1]["coinsEarned"], 0) << "nothing paid yet";
  for (const char* key : {"result", "duration", "kills", "shots", "hits", "damageDealt",
                          "damageTaken", "loot", "coinsEarned", "rankAfter", "frames"})
    EXPECT_EQ(replies[2][key], m[key]) << key;
}

TEST_F(MatchStatsProgramTest, ALossToTheZone) {
  const auto r = runZonefall(args() +
                                 " --scene 3 --exec 'frames 2;"
                                 " call /Player#PlayerHealthManager.TakeDamageOne 20000;"
                                 " stats wait 10; quit'",
                             60);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["level"], 3);
  EXPECT_EQ(lines[0]["result"], "loss");
  EXPECT_EQ(lines[0]["damageTaken"]["zone"], 20000.0);
  EXPECT_EQ(lines[0]["kills"], 0);
  EXPECT_NEAR(lines[0]["duration"].get<double>(), 3 / 60.0, 0.002);
  EXPECT_NE(r.out.find("\"result\":\"loss\""), std::string::npos) << r.out;
}

TEST_F(MatchStatsProgramTest, AStatsFileThatCannotBeWrittenIsAnError) {
  fs::create_directories(dir / "folder");
  // At the start (no folder, a folder), and at the match's end (a full disk).
  for (const fs::path& file :
       {dir / "missing" / "stats.jsonl", dir / "folder", fs::path("/dev/full")}) {
    const auto r = runZonefall("--data-dir " + (dir / "data").string() + " --stats " +
                                   file.string() + " --scene 1 --frames 5",
                               60);
    EXPECT_NE(r.exitCode, 0) << file;
    EXPECT_EQ(r.err.rfind("zonefall: --stats: cannot write " + file.string() + ": ", 0), 0u)
        << r.err;
  }
}

TEST_F(MatchStatsProgramTest, TheConsoleSaysWhenThereIsNoMatch) {
  const auto r = runZonefall(
      "--data-dir " + (dir / "data").string() +
          " --exec 'stats; stats wait; stats wait x; load 1; stats wait -1; stats later'",
      60);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "error: no match is running\n"
            "error: stats takes nothing, or wait SECONDS\n"
            "error: no match is running\n"
            "ok\n"
            "error: stats wait: a number of seconds from 0 to 1e+07, not -1\n"
            "error: stats takes nothing, or wait SECONDS\n");
}

}  // namespace
}  // namespace zf::test
