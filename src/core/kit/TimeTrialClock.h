#pragma once
// The time-trial clock on the object named kit::kTimerName. StartClock begins a run; StopClock
// ends it and, when it is the first run ever or shorter than the best kept so far, keeps it as
// the best time under the float preference key kit::kBestTimeKey (saved at once) and shows it.
// Times are game time (scaled: a pause stops the clock), shown with two decimals.
//
// The labels are optional. `display` (the clock's visuals) is switched on at the first start, so
// a HUD can carry a clock that only shows in levels that run one.
#include <string>

#include "core/object/Reflection.h"
#include "core/ui/Text.h"

namespace zf {

class TimeTrialClock : public Behaviour {
  ZF_COMPONENT(TimeTrialClock, Behaviour)
 public:
  bool running = false;
  Ref<SceneObject> display;
  Ref<Text> timeText;      // the run's time: counting while running, the result after a stop
  Ref<Text> bestTimeText;  // the best time kept

  // Does nothing while running.
  void StartClock();
  // Does nothing unless running.
  void StopClock();

  // Seconds of the run going on, or of the last one once stopped.
  float elapsed() const;
  // The stored best time; 0 when there is none yet.
  float bestTime() const;
  // Two decimals: 12.345 -> "12.35".
  static std::string format(float seconds);

  void onStart() override;
  void onUpdate() override;

 private:
  double now() const;
  double m_startedAt = -1;  // -1: never started
  float m_last = 0;
};

}  // namespace zf
