// The frame-rate cap holds on a real window. Timed, so ctest runs it alone (see
// tests/CMakeLists.txt); in the parallel run it skips.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "DesktopFixture.h"

namespace zf {
namespace {

class FrameRateCapTest : public test::DesktopFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FrameRateCapTest, FramesPerSecondStayWithinATenthOfTheCap) {
  if (!std::getenv("ZF_TIMED_TESTS"))
    GTEST_SKIP() << "timed: runs alone as platform_desktop_frame_rate_cap";
  const int cap = GetParam();
  DesktopSettings s = smallWindow();
  s.maxFps = cap;
  open(s);
  for (int i = 0; i < 10; ++i)
    frame();  // warm up: shaders, font atlas
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  int frames = 0;
  double seconds = 0;
  while (seconds < 3.0) {
    world->tick(desktop->beginFrame());
    desktop->endFrame();
    ++frames;
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double fps = frames / seconds;
  EXPECT_NEAR(fps, cap, cap * 0.1) << frames << " frames in " << seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Caps, FrameRateCapTest, ::testing::Values(30, 60));

}  // namespace
}  // namespace zf
