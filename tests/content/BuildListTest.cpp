#include <gtest/gtest.h>

#include "core/anim/AnimationSystem.h"
#include "core/input/InputSystem.h"
#include "core/nav/NavSettings.h"
#include "core/render/RenderSystem.h"
#include "core/scene/Assets.h"
#include "core/scene/LoadError.h"
#include "core/scene/Project.h"
#include "core/scene/SceneManager.h"
#include "core/services/MemoryPreferenceStore.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/detour/DetourNavServer.h"
#include "platform/headless/RecordingAudio.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// Every scene of the build list loads from the real content folder and runs a few frames with
// the real systems, without an error line.
class BuildListTest : public test::TestWorld, public ::testing::WithParamInterface<std::string> {};

TEST_P(BuildListTest, LoadsAndRuns) {
  const Project project = Project::load(ZF_CONTENT);
  AssetLibrary::setContentRoot(ZF_CONTENT);
  MemoryPreferenceStore store;
  setPrefs(&store);
  InputSystem input;
  world.addSystem(&input);
  RenderSystem render;
  world.addSystem(&render);
  RecordingAudio audio;
  world.addSystem(&audio);
  {
    BulletPhysicsServer physics(world);
    DetourNavServer nav(world, NavSettings::read(project.navigation));
    AnimationSystem animation(world);
    SceneManager scenes(world, project);
    try {
      scenes.loadNow(GetParam());
    } catch (const LoadError& e) {
      FAIL() << e.what();
    }
    nav.bake();
    frames(30);
    EXPECT_EQ(log.errors(), std::vector<std::string>{});
    world.removeSystem(&input);
    world.removeSystem(&render);
    world.removeSystem(&audio);
  }
  setPrefs(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BuildListTest,
                         ::testing::ValuesIn(Project::load(ZF_CONTENT).buildList),
                         [](const auto& info) { return "scene_" + info.param; });

}  // namespace
}  // namespace zf
