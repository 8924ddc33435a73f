#pragma once
// A headless world for tests: fixed frame time, captured log lines, and the engine filled with
// the headless and simulated backends (HeadlessEngine: scripted input, recorded audio, the GUI
// draw list, a fake web backend, an in-memory preference store, the host simulators). A test
// that needs its own backend installs it over the fixture's (engine.setInput(mine), ...).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/log/Log.h"
#include "core/object/World.h"
#include "support/HeadlessEngine.h"

namespace zf::test {

// Captures every log line while alive and puts the previous sink back afterwards.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return m_lines; }
  std::vector<std::string> errors() const;
  bool contains(const std::string& fragment) const;
  void clear() { m_lines.clear(); }

 private:
  std::vector<Line> m_lines;
  LogSink m_previous;
};

class TestWorld : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;
  LogCapture log;
  HeadlessEngine headless;
  Engine& engine = headless.engine;
  World& world = headless.world();

  void frame(double dt = kDt) { world.tick(dt); }
  void frames(int n, double dt = kDt) {
    for (int i = 0; i < n; ++i)
      world.tick(dt);
  }
};

}  // namespace zf::test
