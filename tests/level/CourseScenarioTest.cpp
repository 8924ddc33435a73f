// The course of level 1 through the program's console (tests/scenarios/target_course.txt): the
// player walks into the start switch, the stages' targets are knocked down by `call`, each
// stage reveals the next, and the end switch stops the clock and keeps the run as "bestTime".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace zf::test {
namespace {

TEST(CourseScenarioTest, StagesRevealEachOtherAndTheEndKeepsTheBestTime) {
  const RunResult r = runScenario("target_course.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> answers;  // all but the "ok"s
  for (const std::string& line : r.lines())
    if (line != "ok") answers.push_back(line);

  const std::vector<std::string> expected = {
      "\"MINIONS\"", "true",   // walked in: the first stage runs, the clock with it
      "true",                  // its boss lies down
      "\"BOSS\"",    "false",  // minions down: the boss stands, the next stage still hidden
      "true",                  // boss down: the second stage shows
      "\"MINIONS\"",           // and is touched
      "true",                  // its stage done: the end switch shows
      "false",       "false",  // touched: the clock stops, the switch hides
  };
  ASSERT_GE(answers.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(answers[i], expected[i]) << i;
  bool best = false;
  for (std::size_t i = expected.size(); i < answers.size(); ++i)
    if (answers[i].rfind("bestTime\tfloat\t", 0) == 0) best = std::stof(answers[i].substr(15)) > 0;
  EXPECT_TRUE(best) << "prefs lists a positive float bestTime";
}

}  // namespace
}  // namespace zf::test
