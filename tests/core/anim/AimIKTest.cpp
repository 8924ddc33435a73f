/*
 * Tests two pose solvers on small transform trees. The AimIK fixture builds its bone chain by
 * hand, and its cases set a target and a weight, solve, and measure the angle left between the
 * gun's forward and the target. They call the solver directly, except where a world frame must run
 * it to show the effect of the enabled switch. The LookAtIK fixture loads the character template
 * and adds an Animator, whose pose each solve starts from.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnimTest.h"
#include "core/anim/AimIK.h"
#include "core/anim/LookAtIK.h"
#include "core/math/Math.h"

namespace zf {
namespace {

// Spine > Chest > Arm, with a gun held off the arm and pointing along its own forward.
class AimIKTest : public test::TestWorld {
 protected:
  SceneObject& body = world.createObject("Enemy");
  // Members initialise in the order they are declared, so each parent must stay above the
  // transforms made under it.
  Transform& spine = make("Spine", body.transform(), {0, 1, 0});
  Transform& chest = make("Chest", spine, {0, 0.3f, 0});
  Transform& arm = make("Arm", chest, {0.2f, 0.2f, 0.1f});
  Transform& gun = make("Gun", arm, {0, -0.1f, 0.3f});
  AimIK& aim = body.addComponent<AimIK>();

  AimIKTest() {
    arm.setLocalRotation(math::euler(-30, 10, 0));
    // Listed from the root of the chain to its tip; the aimed gun hangs below the last bone, so
    // turning any of the three moves it.
    aim.solver.bones = {spine.object(), chest.object(), arm.object()};
    aim.solver.transform = gun.object();
  }
  Transform& make(const char* name, Transform& parent, Vec3 at) {
    Transform& t = world.createObject(name, &parent).transform();
    t.setLocalPosition(at);
    return t;
  }
  // Measured from where the gun is now, since turning the bones moves the gun as well as its axis.
  float miss(Vec3 target) const { return math::angle(gun.forward(), target - gun.position()); }
};

TEST_F(AimIKTest, AtWeightOnePointsTheAxisAtTheTarget) {
  aim.solver.weight = 1;
  const Vec3 targets[] = {{0, 1.5f, 10}, {5, 3, 2}, {-4, 0, 1}, {0.5f, 1.4f, -6}, {0, 9, 0.5f}};
  // The pose is not reset between targets, so each solve starts from the one before, including the
  // swing to the target behind the body.
  for (Vec3 target : targets) {
    aim.solver.target = target;
    aim.solver.update();
    EXPECT_LT(miss(target), 0.5f) << target.x << " " << target.y << " " << target.z;
    // Solving may only rotate bones: the chest must stay 0.3 from the spine.
    EXPECT_NEAR(glm::distance(chest.position(), spine.position()), 0.3f, 1e-5f);
  }
}

TEST_F(AimIKTest, AtWeightZeroLeavesThePoseAndBetweenBlends) {
  const Vec3 target{4, 2, 1};
  const Quat s = spine.localRotation(), c = chest.localRotation(), a = arm.localRotation();
  aim.solver.target = target;
  aim.solver.weight = 0;
  aim.solver.update();
  EXPECT_EQ(spine.localRotation(), s);
  EXPECT_EQ(chest.localRotation(), c);
  EXPECT_EQ(arm.localRotation(), a);

  // Taken after the solve at weight zero, which left the pose alone, so this is the miss of the
  // unsolved pose.
  const float before = miss(target);
  aim.solver.weight = 0.5f;
  aim.solver.update();
  EXPECT_LT(miss(target), before * 0.75f);
  // The lower bound shows that half weight stops short of the target; a full solve would pass the
  // check above too.
  EXPECT_GT(miss(target), 1.0f);
}

TEST_F(AimIKTest, TheComponentSolvesInItsLateTickOnlyWhileSwitchedOn) {
  aim.solver.target = {3, 1, 3};
  aim.solver.weight = 1;
  aim.setEnabled(false);
  frame();
  // The switched-off frame must leave a clear miss, or the small one below would prove nothing.
  EXPECT_GT(miss(aim.solver.target), 10.0f);
  aim.setEnabled(true);
  frame();
  EXPECT_LT(miss(aim.solver.target), 0.5f);
}

TEST_F(AimIKTest, AnAimedObjectOutsideTheChainIsLeftAlone) {
  // A child of the body and not of any bone, so no turn of the chain could aim it.
  Transform& elsewhere = make("Elsewhere", body.transform(), {0, 2, 0});
  aim.solver.transform = elsewhere.object();
  aim.solver.weight = 1;
  aim.solver.target = {3, 1, 3};
  const Quat s = spine.localRotation();
  aim.solver.update();
  EXPECT_EQ(spine.localRotation(), s);
}

TEST_F(AimIKTest, TheSolverReadsFromAScene) {
  // A second component, so that values the fixture gave to the first cannot satisfy the checks.
  AimIK& read = body.addComponent<AimIK>();
  test::ChildPaths refs(body);
  AimIK::staticClass().field("solver")->read(&read, nlohmann::json::parse(R"({
    "bones": ["./Spine", "./Spine/Chest", "./Spine/Chest/Arm"],
    "transform": "./Spine/Chest/Arm/Gun", "axis": [0, 0, 1], "iterations": 2})"),
                                             refs);
  ASSERT_EQ(read.solver.bones.size(), 3u);
  EXPECT_EQ(read.solver.bones[2].get(), &arm.object());
  EXPECT_EQ(read.solver.transform.get(), &gun.object());
  EXPECT_EQ(read.solver.iterations, 2);
}

class LookAtIKTest : public test::AnimWorld {
 protected:
  SceneObject& body = test::buildTemplate(world, test::contentDir() + "/templates/Character.json");
  Animator& anim =
      animatorWith(R"({"layers": [{"name": "Base", "states": [{"name": "S"}]}]})", &body);
  // Added bare, as the enemy does: it finds the head through the Animator.
  LookAtIK& look = body.addComponent<LookAtIK>();
  Transform& head = *anim.getBoneTransform(HumanBodyBones::Head);
};

TEST_F(LookAtIKTest, TurnsTheHeadTowardTheTargetAtMostMaxAngle) {
  // Keeps the frames below from solving too; the direct call to update is then the only turn of
  // the head.
  look.setEnabled(false);
  struct Case {
    Vec3 offset;                // of the target from the head
    float weight, facingAngle;  // between the facing and the target afterwards
  };
  const Case cases[] = {
      {{1, 0.2f, 1}, 1, 0},      // within reach
      {{1, 0, -1}, 1, 65},       // 135 degrees away: turned the 70 allowed
      {{1, 0, 1}, 0.5f, 22.5f},  // half of 45
      {{1, 0, 0}, 0, 90},        // off
  };
  for (const Case& c : cases) {
    frame();  // the animation puts the head back
    look.solver.target = head.position() + c.offset;
    look.solver.weight = c.weight;
    look.solver.update();
    EXPECT_NEAR(math::angle(head.forward(), c.offset), c.facingAngle, 0.5f)
        << c.offset.x << " " << c.offset.z << " " << c.weight;
  }
}

}  // namespace
}  // namespace zf
