#pragma once
// A world drawn in a real window on the tests' private display: the desktop front end with its
// renderer and sound, an input system, the widget input and both host simulators, wired as the
// program wires them. Widgets and scenes are built in code or from scene JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "TestDisplay.h"
#include "core/audio/AudioBackend.h"
#include "core/input/InputSystem.h"
#include "core/render/RenderSystem.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "core/ui/UiInput.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/sim/AndroidHostSim.h"
#include "platform/sim/QuickGameHostSim.h"
#include "support/TestWorld.h"

namespace zf::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class DesktopFixture : public ::testing::Test {
 protected:
  static DesktopSettings smallWindow() {
    DesktopSettings s;
    s.width = 320;
    s.height = 180;
    s.maxFps = 0;
    return s;
  }

  void open(DesktopSettings settings = smallWindow()) {
    std::string error;
    ASSERT_TRUE(ensureDisplay(&error)) << error;
    desktop = std::make_unique<DesktopFrontEnd>(settings);
    engine = std::make_unique<Engine>();
    world = &engine->world();
    engine->setInput(input);
    ui = std::make_unique<UiInput>(*world, &input);
    engine->setRender(desktop->renderer());
    engine->setAudio(desktop->audio());
    android = std::make_unique<AndroidHostSim>(*world);
    quickGame = std::make_unique<QuickGameHostSim>(*world);
    desktop->attach(*world, input, *ui, android.get(), quickGame.get());
  }

  void TearDown() override {
    if (desktop) desktop->detach();
    quickGame.reset();
    android.reset();
    ui.reset();
    engine.reset();
    world = nullptr;
    desktop.reset();
  }

  void frame(double dt = 1.0 / 60.0) {
    desktop->beginFrame();
    world->tick(dt);
    desktop->endFrame();
  }
  // Draws a frame and answers its picture's pixel at (x, y), pixels from the top-left.
  Rgb capture(int x, int y) {
    desktop->captureNextFrame();
    frame();
    return pixel(x, y);
  }
  Rgb pixel(int x, int y) const {
    const auto& p = desktop->captured();
    const std::size_t i = (static_cast<std::size_t>(y) * desktop->capturedWidth() + x) * 3;
    return {p[i], p[i + 1], p[i + 2]};
  }

  // Builds scene objects from scene-file JSON into the world.
  void build(const std::string& json) {
    SceneFile::build(*world, Json::parse(json), "test", project);
  }

  LogCapture log;
  InputSystem input;
  Project project;
  std::unique_ptr<DesktopFrontEnd> desktop;
  std::unique_ptr<Engine> engine;  // after the window: its world goes first
  World* world = nullptr;
  std::unique_ptr<UiInput> ui;
  std::unique_ptr<AndroidHostSim> android;
  std::unique_ptr<QuickGameHostSim> quickGame;
};

}  // namespace zf::test
