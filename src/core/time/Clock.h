#pragma once
// The game clock. `time` and `deltaTime` are scaled: a time scale of 0 pauses them (and with
// them physics steps, waits and delayed calls) while frames go on. During a physics step,
// `deltaTime` answers the fixed step and `time` the fixed time, as game code expects.
#include <cstdint>

namespace zf {

class Clock {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  // Longest scaled time one frame may hand to physics; a hitch does not become a spiral.
  static constexpr double kMaxStepTime = 1.0 / 3.0;
  static constexpr int kMaxStepsPerFrame = 17;  // kMaxStepTime in fixed steps, and one for rounding
  // Longest real time one frame may stand for, and the largest time scale.
  static constexpr double kMaxFrameTime = 1.0;
  static constexpr float kMaxTimeScale = 100;

  float time() const { return static_cast<float>(m_inFixed ? m_fixedTime : m_time); }
  float deltaTime() const { return static_cast<float>(m_inFixed ? kFixedDeltaTime : m_deltaTime); }
  float unscaledTime() const { return static_cast<float>(m_unscaledTime); }
  float unscaledDeltaTime() const { return static_cast<float>(m_unscaledDeltaTime); }
  float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
  float fixedTime() const { return static_cast<float>(m_fixedTime); }
  float timeScale() const { return m_timeScale; }
  // Clamped to [0, kMaxTimeScale]; NaN is 0.
  void setTimeScale(float s);
  std::int64_t frameCount() const { return m_frameCount; }

  // Precise scaled time, for schedulers comparing due times.
  double timeExact() const { return m_time; }

  // Starts a frame of `realDelta` real seconds.
  void beginFrame(double realDelta);
  // Whether a physics step is owed; each step is bracketed by beginStep() / endStep().
  bool stepDue() const;
  void beginStep();
  void endStep();

 private:
  double m_time = 0, m_deltaTime = 0;
  double m_unscaledTime = 0, m_unscaledDeltaTime = 0;
  double m_fixedTime = 0;
  float m_timeScale = 1;
  std::int64_t m_frameCount = 0;
  int m_stepsThisFrame = 0;
  bool m_inFixed = false;
};

}  // namespace zf
