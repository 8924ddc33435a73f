// The program in a window: a scene drawn and written as PNG after some seconds of game time.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "TestDisplay.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

// A level of its own: a camera, three coloured boxes on a ground, a light, and a canvas with a
// title in yellow (Chinese characters included) in a known rect: 600 x 80 at (40, 40).
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -8], "rotation": [15, 0, 0],
   "components": [{"type": "Camera", "backgroundColor": [0.45, 0.62, 0.85, 1]}]},
  {"name": "Directional Light", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "scale": [3, 1, 3],
   "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "Ground"}]},
  {"name": "Red", "position": [-2.5, 0.75, 0], "rotation": [0, 30, 0], "scale": [1.5, 1.5, 1.5],
   "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Enemy"}]},
  {"name": "Blue", "position": [0, 1, 2], "rotation": [0, -20, 0], "scale": [2, 2, 2],
   "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Player"}]},
  {"name": "Yellow", "position": [2.5, 0.5, -1], "rotation": [0, 45, 0],
   "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Ammo"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Title", "components": [
      {"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "anchoredPosition": [40, -40], "sizeDelta": [600, 80]},
      {"type": "Text", "text": "Zonefall <b>测试</b> 开始游戏", "fontSize": 40,
       "alignment": "MiddleCenter", "color": [1, 1, 0, 1]}]}]}]})";

class ScreenshotProgramTest : public ::testing::Test {
 protected:
  test::TempDir temp{"zf-shot"};
  fs::path dir = temp.path();
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ensureDisplay(&error)) << error;
    fs::copy(ZF_CONTENT, dir / "content", fs::copy_options::recursive);
    std::ofstream(dir / "content" / "scenes" / "1.json") << kScene;
  }

  int run(const std::string& args) {
    const std::string cmd = std::string(ZF_BINARY) + " --content " + (dir / "content").string() +
                            " --data-dir " + (dir / "data").string() + " " + args + " >" +
                            (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string output() const {
    std::ifstream in(dir / "out.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool yellow(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
    return p[0] > 200 && p[1] > 200 && p[2] < 90;
  }
  int yellowIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        n += yellow(x, y);
    return n;
  }
};

// On the desktop's OpenGL 3.3 core context and on the OpenGL ES 3.0 one a phone gives.
class ScreenshotContextTest : public ScreenshotProgramTest,
                              public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Contexts, ScreenshotContextTest, ::testing::Values("", "--gles"),
                         [](const auto& info) {
                           return std::string(*info.param ? "OpenGlEs3" : "DesktopGl");
                         });

TEST_P(ScreenshotContextTest, TheLevelAndItsUiAreWrittenAsPngAfterTheGivenSeconds) {
  const fs::path shot = dir / "shot.png";
  ASSERT_EQ(run(std::string(GetParam()) + " --scene 1 --screenshot " + shot.string() + " --at 2"),
            0)
      << output();
  Image img;
  int channels = 0;
  unsigned char* data = stbi_load(shot.c_str(), &img.w, &img.h, &channels, 3);
  ASSERT_NE(data, nullptr) << output();
  img.rgb.assign(data, data + static_cast<std::size_t>(img.w) * img.h * 3);
  stbi_image_free(data);
  ASSERT_EQ(img.w, 1280);
  ASSERT_EQ(img.h, 720);
  // Not blank: many colours (shaded faces, sky, ground, text edges).
  std::set<int> colours;
  for (std::size_t i = 0; i < img.rgb.size(); i += 3 * 7)
    colours.insert(img.rgb[i] << 16 | img.rgb[i + 1] << 8 | img.rgb[i + 2]);
  EXPECT_GT(colours.size(), 100u);
  // The title's yellow letters fill part of its rect and nothing of the sky beside it.
  EXPECT_GT(img.yellowIn(40, 40, 640, 120), 1500);
  EXPECT_EQ(img.yellowIn(700, 40, 1240, 120), 0);
  // The game ran its two seconds: the log says so and the program quit by itself.
  EXPECT_NE(output().find("screenshot:"), std::string::npos) << output();
  // And on the context asked for.
  EXPECT_EQ(output().find("OpenGL ES") != std::string::npos, *GetParam() != 0) << output();
}

TEST_F(ScreenshotProgramTest, AScreenshotNeedsAWindow) {
  EXPECT_EQ(run("--headless --scene 1 --screenshot x.png"), 2);
  EXPECT_NE(output().find("--screenshot"), std::string::npos) << output();
  EXPECT_EQ(run("--scene 1 --at 2"), 2);
}

}  // namespace
}  // namespace zf::test
