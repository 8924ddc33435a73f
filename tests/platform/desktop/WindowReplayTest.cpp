// A fight recorded in a window replays headless: a headless run skips drawing-only work (the
// outfit pieces' bone followers) and never lays out the widgets for drawing, yet its state
// checksums match the window's.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "TestDisplay.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

class WindowReplayTest : public ::testing::Test {
 protected:
  test::TempDir temp{"zf-window-replay"};
  fs::path dir = temp.path();
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ensureDisplay(&error)) << error;
    fs::copy(ZF_CONTENT, dir / "content", fs::copy_options::recursive);
  }

  int run(const std::string& args, const std::string& out) {
    const std::string cmd = std::string(ZF_BINARY) + " --content " + (dir / "content").string() +
                            " --data-dir " + (dir / "data").string() + " " + args + " >" +
                            (dir / out).string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(WindowReplayTest, AFightRecordedInAWindowReplaysHeadless) {
  // Level 1 with its four enemies a few steps from the player, so they fight within seconds.
  const fs::path level = dir / "content" / "scenes" / "1.json";
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(level));
  const float around[4][3] = {{-8, 0, -3}, {7, 0, 6}, {4, 0, -9}, {-6, 0, 8}};
  for (auto& o : scene["objects"])
    if (o["name"] == "Enemies")
      for (std::size_t i = 0; i < 4; ++i)
        o["children"][i]["position"] = {around[i][0], around[i][1], around[i][2]};
  std::ofstream(level) << scene.dump();

  const std::string rec = (dir / "fight.rec").string();
  ASSERT_EQ(run("--scene 1 --max-fps 0 --record " + rec +
                    " --exec \"frames 240; get /Enemies/Enemy1#AIController.playerHits; quit\"",
                "window.txt"),
            0)
      << read("window.txt");
  // The enemies shot the player: the fight is on in the recording.
  const std::string window = read("window.txt");
  EXPECT_NE(window.find("window: "), std::string::npos) << window;  // it did open a window
  const auto hits = window.find("ok\n");
  ASSERT_NE(hits, std::string::npos) << window;
  EXPECT_GT(std::atoi(window.c_str() + hits + 3), 0) << window;
  const std::string recording = read("fight.rec");
  EXPECT_NE(recording.find("\nc 240 "), std::string::npos) << "four checksums expected";

  EXPECT_EQ(run("--headless --replay " + rec, "replay.txt"), 0) << read("replay.txt");
}

}  // namespace
}  // namespace zf::test
