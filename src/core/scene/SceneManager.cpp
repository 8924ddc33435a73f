/*
 * Takes requests to load a scene and carries them out at the end of a frame, so that scenes do not
 * change under running code. The public load calls check the scene against the build list and pass
 * it to request, which queues it; endFrame picks one and hands it to switchTo. loadNow skips the
 * queue and switches at once. switchTo builds the new scene beside the old ones and unloads those
 * only when the build has succeeded.
 */
#include "core/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "core/log/Log.h"
#include "core/object/World.h"
#include "core/scene/JsonFile.h"
#include "core/scene/LoadError.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"

namespace zf {

SceneManager::SceneManager(World& world, const Project& project)
    : m_world(world), m_project(project) {
  m_world.addSystem(this);
  m_world.backends().scenes = this;
  // A world whose program set no project reads this one (tests that make only a manager).
  if (!m_world.backends().project) {
    m_world.backends().project = &project;
    m_setProject = true;
  }
}

SceneManager::~SceneManager() {
  m_world.removeSystem(this);
  Backends::leave(m_world.backends().scenes, this);
  // Gives the project up only if this manager put it there; one set by the program stays.
  if (m_setProject) Backends::leave(m_world.backends().project, &m_project);
}

bool SceneManager::resolve(int buildIndex, std::string& name) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m_project.buildList.size())) {
    Log::error("scene index " + std::to_string(buildIndex) + " is not in the build list (0.." +
               std::to_string(static_cast<int>(m_project.buildList.size()) - 1) + ")");
    return false;
  }
  name = m_project.buildList[static_cast<std::size_t>(buildIndex)];
  return true;
}

bool SceneManager::known(const std::string& name) const {
  if (m_project.buildIndexOf(name) >= 0) return true;
  Log::error("scene \"" + name + "\" is not in the build list");
  return false;
}

void SceneManager::loadScene(int buildIndex) {
  std::string name;
  if (resolve(buildIndex, name)) request(name, nullptr);
}

void SceneManager::loadScene(const std::string& name) {
  if (known(name)) request(name, nullptr);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncLoad>();
  std::string name;
  if (resolve(buildIndex, name)) {
    request(name, op);
  } else {
    // The caller gets an operation even for an unknown scene, already done and marked failed.
    op->failed = op->isDone = true;
  }
  return op;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  if (known(name)) {
    request(name, op);
  } else {
    op->failed = op->isDone = true;
  }
  return op;
}

// With an operation the file is read here, and a failure is reported at once and never queued.
// Without one only the name is queued, and the file is read just before the switch.
void SceneManager::request(const std::string& name, std::shared_ptr<AsyncLoad> op) {
  Pending p;
  p.name = name;
  p.op = std::move(op);
  if (p.op) {
    // Background loads read their file now; the switch waits for activation.
    try {
      p.document = readJsonFile(m_project.scenePath(name));
      p.read = true;
      p.op->progress = 0.9f;
    } catch (const LoadError& e) {
      Log::error(e.what());
      p.op->failed = p.op->isDone = true;
      return;
    }
  }
  m_pending.push_back(std::move(p));
}

void SceneManager::endFrame() {
  if (m_pending.empty()) return;
  // The first load ready to switch wins; loads asked for before it are dropped, as a newer
  // load replaces an older one.
  for (std::size_t i = 0; i < m_pending.size(); ++i) {
    Pending& p = m_pending[i];
    if (p.op && !p.op->allowSceneActivation) continue;
    // Moved out before the erase, as `p` refers to an entry that is about to go. If A waits for
    // activation and B and C are ready, B is taken, A and B leave the queue, and C stays for a
    // later frame.
    Pending ready = std::move(p);
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    m_world.atEndOfFrame([this, ready = std::move(ready)]() mutable {
      try {
        if (!ready.read) ready.document = readJsonFile(m_project.scenePath(ready.name));
        switchTo(ready.name, ready.document);
        if (ready.op) {
          // Set only after switchTo has returned, so a finished operation means the scene is in
          // place.
          ready.op->progress = 1;
          ready.op->isDone = true;
        }
      } catch (const LoadError& e) {
        Log::error(e.what());
        if (ready.op) ready.op->failed = ready.op->isDone = true;
      }
    });
    return;
  }
}

// Errors go to the caller as LoadErrors and are not logged here.
void SceneManager::loadNow(const std::string& name) {
  if (m_project.buildIndexOf(name) < 0)
    throw LoadError("scene \"" + name + "\" is not in the build list");
  switchTo(name, readJsonFile(m_project.scenePath(name)));
}

void SceneManager::switchTo(const std::string& name, const Json& document) {
  const std::string file = m_project.scenePath(name);
  if (!document.is_object() || !document.contains("objects"))
    throw LoadError(file + ": expected {\"objects\": [...]}");
  std::vector<int> old;
  // Collected before the new scene is created, so it is not in the list. The kept scene is left
  // out and survives the switch.
  for (const auto& s : m_world.scenes())
    if (s->handle != m_world.keptSceneHandle()) old.push_back(s->handle);
  const int previous = m_world.activeScene().handle;
  Scene& next = m_world.createScene(name, m_project.buildIndexOf(name));
  m_world.setActiveScene(next);
  // Held around the whole switch, not just the build, so that the new objects' onCreate runs after
  // the old scenes are gone.
  m_world.hold();
  try {
    SceneFile::build(m_world, document, file, m_project);
  } catch (...) {
    m_world.release();
    // The old scenes have not been touched yet, so a failed build goes back to the previous one.
    if (Scene* p = m_world.scene(previous)) m_world.setActiveScene(*p);
    m_world.unloadScene(next);
    m_world.flushDestroyed();
    throw;
  }
  for (int h : old)
    if (Scene* s = m_world.scene(h)) m_world.unloadScene(*s);
  m_world.flushDestroyed();
  // Set again after the old scenes' destruction, so that the held lifecycle calls run with the new
  // scene active.
  m_world.setActiveScene(next);
  const std::string failed = m_world.releaseForLoad();
  if (!failed.empty()) {
    // The previous scene is gone already: leave an empty one rather than half of this one.
    const auto roots = next.roots;
    // Goes over a copy, so that changes to next.roots during the destruction do not disturb the
    // loop.
    for (SceneObject* r : roots)
      m_world.destroyNow(*r);
    m_world.unloadScene(next);
    m_world.setActiveScene(m_world.createScene("Untitled"));
    m_world.flushDestroyed();
    throw LoadError(file + ": " + failed);
  }
  // Reached only after a successful load, with onCreate and onEnable already run.
  for (auto& fn : m_loaded)
    fn(next);
}

std::string SceneManager::activeSceneName() const {
  return m_world.activeScene().name;
}
int SceneManager::activeSceneBuildIndex() const {
  return m_world.activeScene().buildIndex;
}
int SceneManager::sceneCountInBuildSettings() const {
  return static_cast<int>(m_project.buildList.size());
}

}  // namespace zf
