// A console script through the program in level 1: the rifle lying next to the player is picked
// up by `call`, fires at the practice target moved in front of the player and the target loses
// health; the player's health and ammunition take calls of several arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/SourceTree.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

TEST(ShootScenarioTest, APickedUpRifleHurtsTheTargetInFront) {
  const fs::path program = ZF_BINARY;
  ASSERT_TRUE(fs::exists(program)) << "build the zonefall target first: " << program;
  const fs::path source = sourceRoot();
  const fs::path dir = fs::temp_directory_path() / ("zf-shoot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const std::string cmd =
      program.string() + " --headless --data-dir " + (dir / "data").string() + " --content " +
      (source / "content").lexically_normal().string() + " --scene 1 --script " +
      (source / "tests" / "scenarios" / "shoot_target_dummy.txt").lexically_normal().string() +
      " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> lines;
  std::ifstream in(dir / "out.txt");
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  fs::remove_all(dir);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[2], "2");  // the long slot
  const float health = nlohmann::json::parse(lines[8]).get<float>();
  EXPECT_LT(health, 100.0f);
  EXPECT_EQ(lines[10], "9950.0");
  EXPECT_EQ(lines[12], "9925.0");
  EXPECT_EQ(lines[14], "\"400\"");
  EXPECT_EQ(lines[15], "error: addAmmo takes 2 arguments");
  EXPECT_EQ(lines[16], "error: argument 1 of TakeDamage is a point [x, y, z], not [0, 0]");
}

}  // namespace
}  // namespace zf::test
