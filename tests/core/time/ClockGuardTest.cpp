// The clock is the last guard before the frame: whatever time or scale reaches it, the frame and
// the physics steps see finite times and a bounded number of steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/time/Clock.h"

namespace zf {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ClockGuardTest, NoFrameSeesAnUnboundedTimeOrEndlessSteps) {
  struct Case {
    double realDelta;
    float scale;
  };
  const Case cases[] = {
      {std::nan(""), 1},         {kInf, 1},         {-kInf, 1},           {1e300, 1},
      {1.0 / 60, std::nanf("")}, {1.0 / 60, 1e30f}, {1.0 / 60, INFINITY}, {1e300, 1e30f}};
  for (const auto& c : cases) {
    Clock clock;
    clock.setTimeScale(c.scale);
    EXPECT_TRUE(clock.timeScale() >= 0 && clock.timeScale() <= Clock::kMaxTimeScale);
    for (int frame = 0; frame < 3; ++frame) {
      clock.beginFrame(c.realDelta);
      EXPECT_TRUE(std::isfinite(clock.deltaTime()) && clock.deltaTime() >= 0);
      EXPECT_LE(clock.unscaledDeltaTime(), Clock::kMaxFrameTime);
      int steps = 0;
      while (clock.stepDue() && steps < 1000) {
        clock.beginStep();
        clock.endStep();
        ++steps;
      }
      EXPECT_LE(steps, Clock::kMaxStepsPerFrame) << c.realDelta << " x" << c.scale;
      EXPECT_TRUE(std::isfinite(clock.time()));
    }
  }
}

TEST(ClockGuardTest, OrdinaryFramesKeepTheirSteps) {
  Clock clock;
  int steps = 0;
  for (int frame = 0; frame < 50; ++frame) {
    clock.beginFrame(0.02);
    while (clock.stepDue()) {
      clock.beginStep();
      clock.endStep();
      ++steps;
    }
  }
  EXPECT_EQ(steps, 50);
}

}  // namespace
}  // namespace zf
