#include "core/time/Clock.h"

#include <algorithm>

namespace zf {

namespace {
// Fixed-time comparisons tolerate rounding of summed frame times, so that 50 frames of 0.02 s
// make exactly 50 steps.
constexpr double kSlack = 1e-9;
}  // namespace

void Clock::beginFrame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  m_unscaledDeltaTime = realDelta;
  m_unscaledTime += realDelta;
  m_deltaTime = realDelta * m_timeScale;
  m_time += m_deltaTime;
  // Physics never falls further behind than one long frame.
  m_fixedTime = std::max(m_fixedTime, m_time - kMaxStepTime);
  ++m_frameCount;
}

bool Clock::stepDue() const {
  return m_fixedTime + kFixedDeltaTime <= m_time + kSlack;
}

void Clock::beginStep() {
  m_fixedTime += kFixedDeltaTime;
  m_inFixed = true;
}

void Clock::endStep() {
  m_inFixed = false;
}

}  // namespace zf
