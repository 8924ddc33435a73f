#include "platform/desktop/FramePacer.h"

#include <algorithm>
#include <thread>

namespace zf {

void FramePacer::setMaxFps(int fps) {
  m_maxFps = std::max(fps, 0);
  m_period = m_maxFps > 0 ? std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(1.0 / m_maxFps))
                          : Clock::duration{};
}

double FramePacer::nextFrame() {
  Clock::time_point t = now();
  if (m_maxFps > 0) {
    if (!m_started || t - m_due > m_period) {
      // First frame, or more than a frame late: start counting again from now rather than
      // racing to catch up.
      m_due = t;
    } else if (t < m_due) {
      if (sleepUntil) {
        sleepUntil(m_due);
      } else {
        std::this_thread::sleep_until(m_due);
      }
      t = now();
    }
    m_due += m_period;
  }
  double dt = m_maxFps > 0 ? 1.0 / m_maxFps : 1.0 / 60.0;
  if (m_started) dt = std::chrono::duration<double>(t - m_last).count();
  m_last = t;
  m_started = true;
  return std::clamp(dt, 0.0, kMaxFrameTime);
}

}  // namespace zf
