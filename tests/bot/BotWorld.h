#pragma once
// A level of the real content in a headless world, as the program runs it (physics, the
// navigation mesh baked at load, animation, the widget tree taking touches), with the autopilot
// ready to be switched on.
#include <memory>
#include <string>

#include "bot/Autopilot.h"
#include "core/scene/Project.h"
#include "core/scene/SceneManager.h"
#include "core/ui/UiInput.h"
#include "platform/detour/DetourNavServer.h"
#include "support/TestWorld.h"

namespace zf::test {

class BotWorld : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  BotWorld();
  ~BotWorld() override;

  // Loads a scene of the build list by name and runs its first frame.
  void load(const std::string& scene);
  void frame() { world.tick(kDt); }
  void run(double seconds);
  // Frames until `done` holds (true) or `seconds` pass (false).
  template <class F>
  bool runUntil(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  SceneObject& object(const std::string& path);
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }

  LogCapture log;
  Project project;
  HeadlessEngine headless{{.physics = true, .animation = true}};
  World& world = headless.world();
  std::unique_ptr<DetourNavServer> nav;
  std::unique_ptr<SceneManager> scenes;
  std::unique_ptr<UiInput> ui;
  std::unique_ptr<bot::Autopilot> pilot;
};

}  // namespace zf::test
