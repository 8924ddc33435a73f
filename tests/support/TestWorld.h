#pragma once
// A headless world for tests: fixed frame time, captured log lines, and the engine filled with
// the headless and simulated backends (HeadlessEngine: scripted input, recorded audio, the GUI
// draw list, a fake web backend, an in-memory preference store, the host simulators). A test
// that needs its own backend installs it over the fixture's (engine.setInput(mine), ...).
#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "core/object/World.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace zf::test {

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
