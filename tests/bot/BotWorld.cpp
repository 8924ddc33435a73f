/*
 * Wires a headless engine to the real content project, rebakes navigation after each scene load,
 * and steps the world in fixed frames for the autopilot tests.
 */
#include "bot/BotWorld.h"

#include <stdexcept>

#include "core/nav/NavSettings.h"
#include "core/scene/Assets.h"
#include "support/SourceTree.h"

namespace zf::test {

BotWorld::BotWorld() : project(Project::load(sourceContent().string())) {
  headless.engine.setProject(project);
  headless.engine.random().seed(1);
  ui = std::make_unique<UiInput>(world, &headless.input);
  scenes = std::make_unique<SceneManager>(world, project);
  nav = std::make_unique<DetourNavServer>(world, NavSettings::read(project.navigation));
  scenes->addLoadedListener([this](Scene&) { nav->bake(); });
  pilot = std::make_unique<bot::Autopilot>(headless.engine, 1);
}

BotWorld::~BotWorld() {
  // The scene manager goes before the navigation server, because its loaded listener calls into
  // that server.
  pilot.reset();
  scenes.reset();
  nav.reset();
  ui.reset();
}

void BotWorld::load(const std::string& scene) {
  scenes->loadNow(scene);
  frame();
}

void BotWorld::run(double seconds) {
  // Adding 0.5 rounds to the nearest frame, so 3 seconds gives 180 even if the division lands just
  // below.
  for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i)
    frame();
}

SceneObject& BotWorld::object(const std::string& path) {
  SceneObject* o = world.find(path);
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

}  // namespace zf::test
