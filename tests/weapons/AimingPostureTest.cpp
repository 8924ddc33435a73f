// The aiming posture on the player template's skeleton: while aiming with a weapon the IK pass
// turns the spine to the body's yaw and the chest to the camera's pitch, a long weapon 9 degrees
// further about the right axis and 20 about the up axis.
#include <gtest/gtest.h>

#include "core/math/Math.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "support/SourceTree.h"
#include "support/game/ArsenalWorld.h"

namespace zf::test {
namespace {

class AimingPostureTest : public ArsenalWorld {
 protected:
  SceneObject* player = nullptr;
  Transform* camera = nullptr;
  void SetUp() override {
    const Project project = Project::load(sourceContent().string());
    engine.physics().layers().setNames(project.layers);
    camera = &world.createObject("PlayerCamera").transform();
    camera->setPosition({0.4f, 1.5f, -2});
    player = &SceneFile::instantiateTemplate(world, "Player", project);
    player->getComponent<BasicBehaviour>()->playerCamera = camera;
    shooter = player->getComponent<ShootBehaviour>();
    step(3);
  }
  Quat chest() const {
    return player->getComponent<Animator>()->getBoneTransform(HumanBodyBones::Chest)->rotation();
  }
};

TEST_F(AimingPostureTest, TheChestFollowsTheCameraPitchAndALongGunTurnsItFurther) {
  struct Case {
    const char* name;
    InteractiveWeapon::WeaponType type;
    float pitch;  // of the camera, degrees down
    Quat extra;   // beyond the pitch
  };
  const Vec3 right = vec3::right, up = vec3::up;
  const Case cases[] = {
      {"short, level", InteractiveWeapon::SHORT, 0, kIdentity},
      {"short, looking down", InteractiveWeapon::SHORT, 10, kIdentity},
      {"long, level", InteractiveWeapon::LONG, 0,
       math::angleAxis(9, right) * math::angleAxis(20, up)},
  };
  for (const auto& c : cases) {
    camera->setRotation(math::euler(c.pitch, 0, 0));
    WeaponSpec s;
    s.type = c.type;
    InteractiveWeapon& w = weapon(s);
    w.pickable = true;
    w.OnClick();
    input.hold("Aim");
    step(20);
    ASSERT_TRUE(shooter->isAiming) << c.name;
    // The template's bones rest unturned and armY is 0: the spine stands straight, the chest
    // takes the pitch and, for a long gun, the extra turn.
    const Quat expected = math::angleAxis(c.pitch, right) * c.extra;
    EXPECT_LT(math::angle(chest(), expected), 0.5f) << c.name;
    input.release("Aim");
    shooter->dropWeapon();
    step(20);
  }
}

TEST_F(AimingPostureTest, UnarmedAimingLeavesTheSkeletonToTheAnimation) {
  camera->setRotation(math::euler(20, 0, 0));
  input.hold("Aim");
  step(20);
  ASSERT_TRUE(shooter->isAiming);
  EXPECT_GT(math::angle(chest(), math::angleAxis(20, vec3::right)), 1.0f);
}

}  // namespace
}  // namespace zf::test
