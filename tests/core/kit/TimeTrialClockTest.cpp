/*
 * Tests a stopwatch that runs on game time and keeps the shortest run in the preference store.
 * StartClock shows the display and begins a run, frames add scaled time to it, and StopClock
 * compares the result with the stored best and saves only an improvement. The fixture wires the
 * text widgets by hand and reads the same in-memory store that the clock writes to, so the tests
 * can check both the texts and the number of saves.
 */
#include <gtest/gtest.h>

#include "core/kit/KitNames.h"
#include "core/kit/TimeTrialClock.h"
#include "core/services/MemoryPreferenceStore.h"
#include "support/TestWorld.h"

namespace zf::test {
namespace {

class TimeTrialClockTest : public TestWorld {
 protected:
  MemoryPreferenceStore& store = headless.prefs;
  SceneObject& timer = world.createObject(kit::kTimerName);
  SceneObject& display = world.createObject("Display", &timer.transform());
  Text& time = world.createObject("Time", &display.transform()).addComponent<Text>();
  Text& best = world.createObject("Best", &display.transform()).addComponent<Text>();
  TimeTrialClock& clock = timer.addComponent<TimeTrialClock>();

  TimeTrialClockTest() {
    // Starts hidden so that a test can see StartClock switch it on.
    display.setActive(false);
    clock.display = &display;
    clock.timeText = &time;
    clock.bestTimeText = &best;
  }

  // A run of `frames` frames of 1/50 s.
  void run(int n) {
    clock.StartClock();
    frames(n, 0.02);
    clock.StopClock();
  }
};

TEST_F(TimeTrialClockTest, RunsOnScaledGameTimeAndShowsTheRunningTime) {
  frame();
  EXPECT_EQ(best.text, "--");  // nothing kept yet
  clock.StartClock();
  EXPECT_TRUE(clock.running);
  EXPECT_TRUE(display.activeSelf());
  frames(25, 0.02);
  // 25 frames of 0.02 s give 0.5 s.
  EXPECT_NEAR(clock.elapsed(), 0.5f, 1e-4f);
  EXPECT_EQ(time.text, "0.50");

  world.clock().setTimeScale(0);  // paused: the clock stands
  frames(50, 0.02);
  EXPECT_NEAR(clock.elapsed(), 0.5f, 1e-4f);
  world.clock().setTimeScale(0.5f);
  frames(50, 0.02);
  // At half speed, 50 frames of 0.02 s add only 0.5 s to the 0.5 s already there.
  EXPECT_NEAR(clock.elapsed(), 1.0f, 1e-4f);
  EXPECT_EQ(time.text, "1.00");
}

TEST_F(TimeTrialClockTest, AFirstStopWithNothingStoredKeepsTheRun) {
  ASSERT_FALSE(store.hasKey(kit::kBestTimeKey));
  run(61);
  EXPECT_FALSE(clock.running);
  // 61 frames of 0.02 s are 1.22 s. With no stored best to beat, any missing key must not be taken
  // for a best of zero, which no run could undercut.
  EXPECT_NEAR(store.getFloat(kit::kBestTimeKey), 1.22f, 1e-4f);
  EXPECT_EQ(store.saveCount(), 1);
  EXPECT_EQ(best.text, "1.22");
  EXPECT_EQ(time.text, "1.22");
}

TEST_F(TimeTrialClockTest, StopKeepsOnlyAShorterRun) {
  struct Case {
    const char* what;
    float storedBest;
    int frames;  // of 0.02 s
    float bestAfter;
    bool saved;
  };
  // Without this frame, the first one inside run() would replace the "old" text and hide whether
  // StopClock touched it.
  frame();  // past the first tick, which shows the stored best
  const Case cases[] = {
      {"shorter", 3.0f, 100, 2.0f, true},
      {"longer", 1.5f, 100, 1.5f, false},
      {"as long", 2.0f, 100, 2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.setFloat(kit::kBestTimeKey, c.storedBest);
    // The store counts saves over its whole life, so each case looks at the difference.
    const int saves = store.saveCount();
    best.text = "old";
    run(c.frames);
    EXPECT_NEAR(store.getFloat(kit::kBestTimeKey), c.bestAfter, 1e-4f);
    EXPECT_EQ(store.saveCount() - saves, c.saved ? 1 : 0);
    // The text changes only together with a save. A run that equals the best counts as no
    // improvement and leaves "old" in place.
    EXPECT_EQ(best.text, c.saved ? "2.00" : "old");
    EXPECT_EQ(time.text, "2.00");  // the run itself shows either way
  }
}

TEST_F(TimeTrialClockTest, StartWhileRunningKeepsTheRunAndStopWhileStoppedDoesNothing) {
  clock.StopClock();
  EXPECT_FALSE(store.hasKey(kit::kBestTimeKey));
  clock.StartClock();
  frames(10, 0.02);
  clock.StartClock();  // a second time-trial switch
  frames(10, 0.02);
  clock.StopClock();
  // Both stretches count: 20 frames of 0.02 s are 0.4 s. A restart at the second call would have
  // left 0.2 s.
  EXPECT_NEAR(store.getFloat(kit::kBestTimeKey), 0.4f, 1e-4f);
  clock.StopClock();
  EXPECT_EQ(store.saveCount(), 1);
}

TEST_F(TimeTrialClockTest, ShowsTwoDecimals) {
  struct Case {
    float seconds;
    const char* text;
  };
  // The value is rounded, not cut off, so 59.999 becomes "60.00". Seconds are not split into
  // minutes, so 125.01 stays as it is.
  const Case cases[] = {
      {0, "0.00"}, {7.5f, "7.50"}, {12.3456f, "12.35"}, {59.999f, "60.00"}, {125.01f, "125.01"}};
  for (const Case& c : cases)
    EXPECT_EQ(TimeTrialClock::format(c.seconds), c.text) << c.seconds;
}

TEST_F(TimeTrialClockTest, ShowsTheStoredBestFromTheStart) {
  store.setFloat(kit::kBestTimeKey, 42.5f);
  frame();
  EXPECT_EQ(best.text, "42.50");
}

}  // namespace
}  // namespace zf::test
