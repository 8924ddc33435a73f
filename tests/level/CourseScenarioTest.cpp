// The course of level 1 through the program's console (tests/scenarios/target_course.txt): the
// player walks into the start switch, the stages' targets are knocked down by `call`, each
// stage reveals the next, and the end switch stops the clock and keeps the run as "bestTime".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/SourceTree.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

TEST(CourseScenarioTest, StagesRevealEachOtherAndTheEndKeepsTheBestTime) {
  const fs::path program = ZF_BINARY;
  ASSERT_TRUE(fs::exists(program)) << "build the zonefall target first: " << program;
  const fs::path dir = fs::temp_directory_path() / ("zf-course-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const fs::path source = sourceRoot();
  const std::string cmd =
      program.string() + " --headless --data-dir " + (dir / "data").string() + " --content " +
      (source / "content").lexically_normal().string() + " --scene 1 --script " +
      (source / "tests/scenarios/target_course.txt").lexically_normal().string() + " >" +
      (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::vector<std::string> answers;  // all but the "ok"s
  std::ifstream in(dir / "out.txt");
  for (std::string line; std::getline(in, line);)
    if (line != "ok") answers.push_back(line);
  fs::remove_all(dir);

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
