#pragma once
// A level of the real content in a headless world, read as the program reads it: the content's
// project and assets, a scene manager, and on request a navigation server with the content's
// settings (baked by the test when it needs the mesh).
#include <memory>
#include <string>

#include "core/nav/NavSettings.h"
#include "core/scene/Assets.h"
#include "core/scene/LoadError.h"
#include "core/scene/Project.h"
#include "core/scene/SceneManager.h"
#include "support/HeadlessEngine.h"
#include "support/TestWorld.h"

namespace zf::test {

class ContentLevel {
 public:
  explicit ContentLevel(HeadlessOptions options, bool navigation = false) : headless(options) {
    headless.engine.setProject(project);
    if (navigation)
      nav = std::make_unique<DetourNavServer>(world, NavSettings::read(project.navigation));
    scenes = std::make_unique<SceneManager>(world, project);
  }

  // Loads the scene of build index `level`: the refusal's message, or "" when it loaded.
  std::string load(int level) {
    try {
      scenes->loadNow(std::to_string(level));
    } catch (const LoadError& e) {
      return e.what();
    }
    return "";
  }

  LogCapture log;
  const Project project = Project::load(ZF_CONTENT);
  HeadlessEngine headless;
  World& world = headless.world();
  std::unique_ptr<DetourNavServer> nav;
  std::unique_ptr<SceneManager> scenes;
};

}  // namespace zf::test
