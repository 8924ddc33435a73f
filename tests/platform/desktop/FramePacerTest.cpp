// The frame pacer's arithmetic on a fake clock (the window keeping to it is FrameRateCapTest).
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/FramePacer.h"

namespace zf {
namespace {

using namespace std::chrono;

class FramePacerTest : public ::testing::Test {
 protected:
  FramePacer::Clock::time_point t{};  // the fake clock
  std::vector<double> sleeps;         // seconds waited each time

  void fake(FramePacer& p) {
    p.now = [this] { return t; };
    p.sleepUntil = [this](FramePacer::Clock::time_point until) {
      sleeps.push_back(duration<double>(until - t).count());
      t = until;
    };
  }
  void work(double seconds) {
    t += duration_cast<FramePacer::Clock::duration>(duration<double>(seconds));
  }
};

TEST_F(FramePacerTest, FastFramesWaitForTheirTurn) {
  FramePacer p(50);
  fake(p);
  EXPECT_NEAR(p.nextFrame(), 0.02, 1e-9);  // the first frame counts one period
  for (int i = 0; i < 5; ++i) {
    work(0.005);
    EXPECT_NEAR(p.nextFrame(), 0.02, 1e-6);
  }
  ASSERT_EQ(sleeps.size(), 5u);
  for (double s : sleeps)
    EXPECT_NEAR(s, 0.015, 1e-6);
}

TEST_F(FramePacerTest, SlightlyLateFramesKeepTheAverageAndStallsDoNotRace) {
  FramePacer p(50);
  fake(p);
  p.nextFrame();
  work(0.025);  // 5 ms late: no wait, and the next frame is due on the old schedule
  EXPECT_NEAR(p.nextFrame(), 0.025, 1e-6);
  work(0.005);
  EXPECT_NEAR(p.nextFrame(), 0.015, 1e-6);
  EXPECT_EQ(sleeps.size(), 1u);
  // A long stall: its time is capped, and the frames after it are paced from now on.
  work(3.0);
  EXPECT_NEAR(p.nextFrame(), FramePacer::kMaxFrameTime, 1e-9);
  work(0.005);
  EXPECT_NEAR(p.nextFrame(), 0.02, 1e-6);
}

TEST_F(FramePacerTest, WithoutACapFramesNeverWait) {
  FramePacer p(0);
  fake(p);
  EXPECT_NEAR(p.nextFrame(), 1.0 / 60.0, 1e-9);
  work(0.001);
  EXPECT_NEAR(p.nextFrame(), 0.001, 1e-6);
  EXPECT_TRUE(sleeps.empty());
  p.setMaxFps(-5);
  EXPECT_EQ(p.maxFps(), 0);
}

}  // namespace
}  // namespace zf
