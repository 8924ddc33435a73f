#include "core/time/Clock.h"

#include <algorithm>

namespace zf {

namespace {
// Fixed-time comparisons tolerate rounding of summed frame times, so that 50 frames of 0.02 s
// make exactly 50 steps.
constexpr double kSlack = 1e-9;
}  // namespace

void Clock::beginFrame(double realDelta) {
  // The doors check their numbers; this is the last guard, so that no frame or physics step
  // ever sees a time that is not finite or longer than a frame can be.
  if (!(realDelta >= 0)) realDelta = 0;
  realDelta = std::min(realDelta, kMaxFrameTime);
  m_unscaledDeltaTime = realDelta;
  m_unscaledTime += realDelta;
  m_deltaTime = realDelta * m_timeScale;
  m_time += m_deltaTime;
  // Physics never falls further behind than one long frame.
  m_fixedTime = std::max(m_fixedTime, m_time - kMaxStepTime);
  m_stepsThisFrame = 0;
  ++m_frameCount;
}

bool Clock::stepDue() const {
  // The step count bounds the loop even where the times are too large for 0.02 s to add up.
  return m_stepsThisFrame < kMaxStepsPerFrame && m_fixedTime + kFixedDeltaTime <= m_time + kSlack;
}

void Clock::setTimeScale(float s) {
  m_timeScale = s >= 0 ? std::min(s, kMaxTimeScale) : 0;  // NaN pauses
}

void Clock::beginStep() {
  ++m_stepsThisFrame;
  m_fixedTime += kFixedDeltaTime;
  m_inFixed = true;
}

void Clock::endStep() {
  m_inFixed = false;
}

}  // namespace zf
