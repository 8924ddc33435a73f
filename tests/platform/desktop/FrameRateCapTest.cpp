// The window's frames keep to the cap it was opened with: on a fake clock, so the test reads no
// real time (the pacer's own arithmetic is FramePacerTest).
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "DesktopFixture.h"

namespace zf {
namespace {

using namespace std::chrono;

class FrameRateCapTest : public test::DesktopFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FrameRateCapTest, FastFramesBeginOnePeriodOfTheCapApart) {
  const int cap = GetParam();
  DesktopSettings s = smallWindow();
  s.maxFps = cap;
  open(s);
  FramePacer::Clock::time_point t{};
  std::vector<FramePacer::Clock::time_point> begins;
  FramePacer& pacer = desktop->pacer();
  pacer.now = [&t] { return t; };
  pacer.sleepUntil = [&t](FramePacer::Clock::time_point until) { t = until; };
  for (int i = 0; i < 10; ++i) {
    const double dt = desktop->beginFrame();
    begins.push_back(t);
    world->tick(dt);
    desktop->endFrame();
    EXPECT_NEAR(dt, 1.0 / cap, 1e-6) << "frame " << i;
    t += milliseconds(2);  // each frame's work takes less than a period
  }
  for (std::size_t i = 1; i < begins.size(); ++i)
    EXPECT_NEAR(duration<double>(begins[i] - begins[i - 1]).count(), 1.0 / cap, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Caps, FrameRateCapTest, ::testing::Values(30, 60));

}  // namespace
}  // namespace zf
