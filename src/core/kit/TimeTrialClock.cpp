#include "core/kit/TimeTrialClock.h"

#include <cstdio>

#include "core/engine/Engine.h"
#include "core/kit/KitNames.h"

namespace zf {

ZF_REGISTER(TimeTrialClock) {
  r.field("running", &TimeTrialClock::running)
      .field("display", &TimeTrialClock::display)
      .field("timeText", &TimeTrialClock::timeText)
      .field("bestTimeText", &TimeTrialClock::bestTimeText)
      .method("StartClock", &TimeTrialClock::StartClock)
      .method("StopClock", &TimeTrialClock::StopClock)
      .method("elapsed", &TimeTrialClock::elapsed);
}

std::string TimeTrialClock::format(float seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(seconds));
  return buf;
}

float TimeTrialClock::bestTime() const {
  // An absent key reads 0, and no run takes no time: 0 means none yet.
  return engine().prefs().getFloat(kit::kBestTimeKey);
}

double TimeTrialClock::now() const {
  // The frame's time even when called from a contact callback inside a physics step, whose
  // clock answers the step's time instead.
  return world().clock().timeExact();
}

float TimeTrialClock::elapsed() const {
  return running ? static_cast<float>(now() - m_startedAt) : m_last;
}

void TimeTrialClock::onStart() {
  // Set running in the scene (and not started from code before the first tick): the run
  // starts with the scene.
  if (running && m_startedAt < 0) {
    running = false;
    StartClock();
  }
  if (bestTimeText) bestTimeText->text = bestTime() > 0 ? format(bestTime()) : "--";
}

void TimeTrialClock::StartClock() {
  if (running) return;
  running = true;
  m_startedAt = now();
  if (display) display->setActive(true);
  if (timeText) timeText->text = format(0);
}

void TimeTrialClock::StopClock() {
  if (!running) return;
  m_last = elapsed();
  running = false;
  if (timeText) timeText->text = format(m_last);
  const float best = bestTime();
  if (best > 0 && m_last >= best) return;
  engine().prefs().setFloat(kit::kBestTimeKey, m_last);
  engine().prefs().save();
  if (bestTimeText) bestTimeText->text = format(m_last);
}

void TimeTrialClock::onUpdate() {
  if (running && timeText) timeText->text = format(elapsed());
}

}  // namespace zf
