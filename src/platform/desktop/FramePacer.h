#pragma once
// Paces the window's frames: at most maxFps frames begin a second (0: as many as the machine
// draws; phones run hot, so the default is a cap), and each frame is told the real time since the
// previous one, at most kMaxFrameTime, so a stall (a dragged window, a breakpoint) does not throw
// the game forward.
#include <chrono>
#include <functional>

namespace zf {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kMaxFrameTime = 0.1;

  explicit FramePacer(int maxFps = 60) { setMaxFps(maxFps); }
  // Below 0 counts as 0 (no cap).
  void setMaxFps(int fps);
  int maxFps() const { return m_maxFps; }

  // Waits for this frame's turn, then answers the seconds since the previous frame began (one
  // period of the cap, or 1/60 s without one, for the first frame).
  double nextFrame();

  // The clock and the wait, replaceable for tests.
  std::function<Clock::time_point()> now = [] { return Clock::now(); };
  std::function<void(Clock::time_point)> sleepUntil;

 private:
  int m_maxFps = 60;
  Clock::duration m_period{};
  Clock::time_point m_due{};   // when the next frame may begin
  Clock::time_point m_last{};  // when the last frame began
  bool m_started = false;
};

}  // namespace zf
