#include "zone/ShowZoneTime.h"

#include <cmath>
#include <cstdio>

#include "core/engine/Engine.h"
#include "zone/TimerEvent.h"

namespace zf {

ZF_REGISTER(ShowZoneTime) {
  r.field("TimeText", &ShowZoneTime::TimeText);
  addTimerOperation("ShowWaitingTime", &ShowZoneTime::ShowWaitingTime);
  addTimerOperation("ShowShrinkingTime", &ShowZoneTime::ShowShrinkingTime);
  addTimerOperation("EndOfLastStep", &ShowZoneTime::EndOfLastStep);
}

namespace {
// Whole seconds, halves away from zero; the last pass of a phase (a hair past its end) shows 0,
// not -0.
std::string remaining(const Timer& t) {
  double s = std::round(static_cast<double>(t.EndTime) - static_cast<double>(t.CurrentTime));
  if (s == 0) s = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", s);
  return buf;
}
}  // namespace

void ShowZoneTime::ShowWaitingTime(Timer& timer) {
  if (TimeText) TimeText->text = engine().text("zone.shrink.wait", {remaining(timer)});
}

void ShowZoneTime::ShowShrinkingTime(Timer& timer) {
  if (TimeText) TimeText->text = engine().text("zone.shrink.now", {remaining(timer)});
}

void ShowZoneTime::EndOfLastStep(Timer&) {
  if (TimeText) TimeText->text = "";
}

}  // namespace zf
