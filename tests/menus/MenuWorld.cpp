/*
 * Builds the stage for the menu tests: it connects the store, input and audio to the engine,
 * writes one small scene file per build-list name and creates the scene manager over them. The
 * remaining helpers preset the store, count host requests and create bare widgets for the tests to
 * wire up.
 */
#include "MenuWorld.h"

#include <filesystem>
#include <fstream>

namespace zf::test {

namespace fs = std::filesystem;

MenuWorld::MenuWorld() {
  engine.setPrefs(store);
  engine.setInput(input);
  engine.setAudio(audio);
  fs::create_directories(fs::path(m_dir) / "scenes");
  project.root = m_dir;
  // "Menu" takes index 0, so each level's build index equals its number.
  project.buildList = {"Menu", "1", "2", "3",  "4",    "5",      "6",
                       "7",    "8", "9", "10", "Home", "Startup"};
  project.tags = {"MainCamera", "Sound", "Music"};
  for (const auto& name : project.buildList)
    std::ofstream(fs::path(m_dir) / "scenes" / (name + ".json"))
        << R"({"objects": [{"name": "Scene )" << name << R"("}]})";
  engine.setProject(project);
  scenes = std::make_unique<SceneManager>(world, project);
}

MenuWorld::~MenuWorld() {
  // These members are destroyed before the base class and its world, so the world must let go of
  // them first.
  scenes.reset();
  world.removeSystem(&audio);
  world.removeSystem(&input);
}

void MenuWorld::firstRunDefaults() {
  // Marks the first run as done, so its defaults do not replace values a test stores.
  store.setInt("InitValues", 1);
  store.setInt("GQ", 2);
  store.setInt("CG", 1);
  store.setFloat("SFX", 1);
  store.setFloat("MUSIC", 1);
  store.setFloat("CamSX", 0.6f);
  store.setFloat("CamSY", 0.6f);
  store.setFloat("AimSX", 0.5f);
  store.setFloat("AimSY", 0.5f);
}

int MenuWorld::hostCalls(const std::string& method) const {
  int n = 0;
  for (const HostCall& c : android.calls())
    n += c.operation == method;
  return n;
}

Slider& MenuWorld::slider(const std::string& name, float max, Transform* parent) {
  auto& s = world.createObject(name, parent).addComponent<Slider>();
  s.maxValue = max;
  return s;
}

Toggle& MenuWorld::toggle(const std::string& name, bool on, Transform* parent) {
  auto& t = world.createObject(name, parent).addComponent<Toggle>();
  // Presetting a toggle must not fire its change handlers.
  t.setIsOnWithoutNotify(on);
  return t;
}

Text& MenuWorld::text(const std::string& name) {
  return world.createObject(name).addComponent<Text>();
}

SceneObject& MenuWorld::hidden(const std::string& name) {
  auto& o = world.createObject(name);
  o.setActive(false);
  return o;
}

}  // namespace zf::test
