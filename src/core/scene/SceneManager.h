#pragma once
// Loading scenes of the build list by index or by name. A load asked for during a frame happens
// at the end of that frame; a background load reads the file at once, reports progress 0.9 and
// waits for `allowSceneActivation` before it switches. Switching builds the new scene first (so a
// broken file changes nothing: one error line and the current scene stays), then destroys every
// object not kept alive across loads (with their routines), then starts the new scene's objects.
// If one of them throws in onCreate / onEnable, the previous scene is gone already: the new one
// is destroyed whole (onDisable / onDestroy for what had started), an empty scene is left active
// and the load fails with one line "FILE: /Object#Class: onCreate threw: what".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/object/FrameSystem.h"
#include "core/reflect/FieldTraits.h"

namespace zf {

class World;
struct Scene;
struct Project;

struct AsyncLoad {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  bool failed = false;
};

class SceneManager : public FrameSystem {
 public:
  SceneManager(World& world, const Project& project);
  ~SceneManager() override;

  void loadScene(int buildIndex);
  void loadScene(const std::string& name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);

  // Loads at once (start-up, tests); throws LoadError, leaving the current scene as it was (but
  // see above for a scene whose objects throw when they start).
  void loadNow(const std::string& name);

  std::string activeSceneName() const;
  int activeSceneBuildIndex() const;
  int sceneCountInBuildSettings() const;

  // Called after each switch with the new scene (the navigation bake hooks in here).
  void addLoadedListener(std::function<void(Scene&)> fn) { m_loaded.push_back(std::move(fn)); }

  void endFrame() override;

 private:
  struct Pending {
    std::string name;
    std::shared_ptr<AsyncLoad> op;
    JsonValue document;
    bool read = false;
  };
  bool resolve(int buildIndex, std::string& name) const;
  bool known(const std::string& name) const;
  void request(const std::string& name, std::shared_ptr<AsyncLoad> op);
  void switchTo(const std::string& name, const Json& document);

  World& m_world;
  const Project& m_project;
  bool m_setProject = false;
  std::vector<Pending> m_pending;
  std::vector<std::function<void(Scene&)>> m_loaded;
};

}  // namespace zf
