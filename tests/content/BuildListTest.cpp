#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/anim/AnimationSystem.h"
#include "core/input/InputSystem.h"
#include "core/nav/NavSettings.h"
#include "core/render/RenderSystem.h"
#include "core/scene/Assets.h"
#include "core/scene/LoadError.h"
#include "core/scene/ObjectPath.h"
#include "core/scene/Project.h"
#include "core/scene/SceneManager.h"
#include "core/services/FakeWebBackend.h"
#include "core/services/MemoryPreferenceStore.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/detour/DetourNavServer.h"
#include "platform/headless/RecordingAudio.h"
#include "player/BasicBehaviour.h"
#include "player/ThirdPersonOrbitCam.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// A scene of the real content folder loaded with the real systems.
class ContentWorld : public test::TestWorld {
 protected:
  const Project project = Project::load(ZF_CONTENT);
  InputSystem& input = headless.input;
  std::unique_ptr<BulletPhysicsServer> physics;
  std::unique_ptr<DetourNavServer> nav;
  std::unique_ptr<AnimationSystem> animation;
  std::unique_ptr<SceneManager> scenes;

  void SetUp() override {
    engine.assets().setContentRoot(ZF_CONTENT);
    // The menu's splash looks the region up.
    headless.web.answer(project.setting("ipLookupAddress") + "/getIp", R"({"code":0,"data":{}})");
    physics = std::make_unique<BulletPhysicsServer>(world);
    nav = std::make_unique<DetourNavServer>(world, NavSettings::read(project.navigation));
    animation = std::make_unique<AnimationSystem>(world);
    scenes = std::make_unique<SceneManager>(world, project);
  }
  void TearDown() override {
    scenes.reset();
    animation.reset();
    nav.reset();
    physics.reset();
  }
  void load(const std::string& name) {
    try {
      scenes->loadNow(name);
    } catch (const LoadError& e) {
      FAIL() << e.what();
    }
    nav->bake();
  }
};

void collect(Transform& t, std::vector<SceneObject*>& out) {
  out.push_back(&t.object());
  for (Transform* c : t.children())
    collect(*c, out);
}

// Every scene of the build list loads and runs a few frames without an error line, and no
// object ends up with two components of one class (no content file declares one twice on an
// object; a template instance overriding its template's component patches it).
class BuildListTest : public ContentWorld, public ::testing::WithParamInterface<std::string> {};

TEST_P(BuildListTest, LoadsAndRuns) {
  load(GetParam());
  std::vector<SceneObject*> objects;
  for (SceneObject* r : world.roots())
    collect(r->transform(), objects);
  ASSERT_FALSE(objects.empty());
  for (SceneObject* o : objects) {
    std::map<std::string, int> count;
    for (Component* c : o->components())
      ++count[c->classInfo().name];
    for (const auto& [type, n] : count)
      EXPECT_EQ(n, 1) << pathOf(*o) << " holds " << n << " " << type;
  }
  frames(30);
  EXPECT_EQ(log.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Scenes, BuildListTest,
                         ::testing::ValuesIn(Project::load(ZF_CONTENT).buildList),
                         [](const auto& info) { return "scene_" + info.param; });

// Level 1 as played: the camera looks along +X and "Vertical" is held, so the player turns to
// face +X and walks that way. Two seconds on open ground, clear of every wall.
class LevelOneTest : public ContentWorld {};

TEST_F(LevelOneTest, ThePlayerTurnsTowardTheCameraAndWalksThatWay) {
  load("1");
  SceneObject* player = world.find("/Player");
  SceneObject* camera = world.find("/Main Camera");
  ASSERT_TRUE(player && camera);
  const auto behaviours = player->getComponents<BasicBehaviour>();
  ASSERT_EQ(behaviours.size(), 1u);
  EXPECT_EQ(behaviours[0]->playerCamera.get(), &camera->transform());
  auto* orbit = camera->getComponent<ThirdPersonOrbitCam>();
  ASSERT_NE(orbit, nullptr);

  frames(10);
  orbit->angleH = 90;
  const Vec3 start = player->transform().position();
  ASSERT_TRUE(input.axis("Vertical", 1));
  frames(120);
  const Vec3 moved = player->transform().position() - start;
  EXPECT_GT(moved.x, 1.5f) << moved.x << " " << moved.z;
  EXPECT_LT(std::abs(moved.z), 0.3f * moved.x) << moved.x << " " << moved.z;
  const Vec3 facing = player->transform().forward();
  EXPECT_GT(facing.x, 0.95f) << facing.x << " " << facing.z;
  EXPECT_EQ(log.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zf
