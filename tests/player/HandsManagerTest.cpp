// The hands on the rifle: the character template's body, its controller's rifle layer driven by
// "Weapon", "Aim" and "Shooting", and three target points in front of the chest.
#include <gtest/gtest.h>

#include "core/anim/AnimationSystem.h"
#include "core/math/Math.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"
#include "player/HandsManager.h"
#include "support/SourceTree.h"
#include "support/TestWorld.h"

namespace zf::test {
namespace {

// The targets are separate objects without a parent, placed in world coordinates. Tests steer the
// controller by its parameters, wait for a named state on the rifle layer, then measure how far
// each hand bone is from its target.
class HandsManagerTest : public TestWorld {
 protected:
  AnimationSystem animation{world};
  Project project;
  SceneObject* body = nullptr;
  Animator* anim = nullptr;
  HandsManager* hands = nullptr;
  Transform* lf = nullptr;
  Transform* rf = nullptr;
  Transform* elbow = nullptr;

  void SetUp() override {
    project = Project::load(sourceContent().string());
    engine.assets().setContentRoot(project.root);
    world.hold();
    body = &SceneFile::instantiateTemplate(world, "Character", project);
    anim = body->getComponent<Animator>();
    // Keeps root motion from carrying the body away from targets that stay fixed in the world.
    anim->applyRootMotion = false;
    hands = &body->addComponent<HandsManager>();
    lf = &target("LeftTarget", {-0.05f, 1.3f, 0.42f}, {0, 0, 90});
    rf = &target("RightTarget", {0.1f, 1.22f, 0.25f}, {0, 0, -90});
    elbow = &target("ElbowHint", {0.5f, 1.0f, 0});
    // The three targets are assigned here but the animator is not: the component has to find that
    // itself.
    hands->lf = lf;
    hands->rf = rf;
    hands->rfElbow = elbow;
    world.release();
  }

  Transform& target(const char* name, Vec3 at, Vec3 euler = {0, 0, 0}) {
    Transform& t = world.createObject(name).transform();
    t.setPosition(at);
    t.setEulerAngles(euler);
    return t;
  }
  // Runs a frame before each look, so at least one frame passes even if the state is already
  // current. False means the state did not come up within `limit` frames.
  bool runUntil(const char* state, int limit) {
    for (int i = 0; i < limit; ++i) {
      frame();
      if (anim->getCurrentStateInfo(HandsManager::kRifleLayer).isName(state)) return true;
    }
    return false;
  }
  // Measures against the fixture's own pointer, so it still works after a test has cleared the
  // component's target.
  float leftOff() const {
    return math::distance(anim->getBoneTransform(HumanBodyBones::LeftHand)->position(),
                          lf->position());
  }
  float rightOff() const {
    return math::distance(anim->getBoneTransform(HumanBodyBones::RightHand)->position(),
                          rf->position());
  }
};

TEST_F(HandsManagerTest, FindsTheAnimatorOnTheFirstTick) {
  // Nothing has ticked since the release in SetUp, so the reference is still empty.
  EXPECT_FALSE(hands->anim);
  frame();
  EXPECT_EQ(hands->anim.get(), anim);
}

TEST_F(HandsManagerTest, HandsFollowTheRifleOnlyWhileAimingOrShooting) {
  anim->setInteger("Weapon", 2);
  ASSERT_TRUE(runUntil("rifle_idle", 5));
  frames(10);
  EXPECT_GT(leftOff(), 0.1f) << "rifle_idle: the animation places the arms";
  EXPECT_GT(rightOff(), 0.1f);

  anim->setBool("Aim", true);
  ASSERT_TRUE(runUntil("rifle_aim", 30));
  // One more frame with the aiming state already current before the hands are measured.
  frame();
  EXPECT_LT(leftOff(), 0.01f);
  EXPECT_LT(rightOff(), 0.01f);
  const Quat hand = anim->getBoneTransform(HumanBodyBones::LeftHand)->rotation();
  EXPECT_LT(math::angle(hand, lf->rotation()), 1.0f) << "the hand turns with its target";
  // The elbow bends toward its hint: out to the right.
  EXPECT_GT(anim->getBoneTransform(HumanBodyBones::RightLowerArm)->position().x,
            anim->getBoneTransform(HumanBodyBones::RightUpperArm)->position().x);

  // "Aim" is still set, and the hands are measured without an extra frame: going from aiming to
  // the shot must not let them slip off the rifle.
  anim->setTrigger("Shooting");
  ASSERT_TRUE(runUntil("rifle_shot", 5));
  EXPECT_LT(leftOff(), 0.01f);
  EXPECT_LT(rightOff(), 0.01f);

  // The way back matters too: once the state is rifle_idle again, the left arm has to leave its
  // target.
  anim->setBool("Aim", false);
  ASSERT_TRUE(runUntil("rifle_idle", 60));
  frames(10);
  EXPECT_GT(leftOff(), 0.1f);
}

TEST_F(HandsManagerTest, AWeaponWithoutTargetsLeavesTheArmsToTheAnimation) {
  // Each hand stands alone: without its target the left arm keeps the animated pose, while the
  // right hand still reaches its own, even with no elbow hint.
  hands->lf = nullptr;
  hands->rfElbow = nullptr;
  anim->setInteger("Weapon", 2);
  anim->setBool("Aim", true);
  ASSERT_TRUE(runUntil("rifle_aim", 30));
  frame();
  EXPECT_GT(leftOff(), 0.1f);
  EXPECT_LT(rightOff(), 0.01f);
}

}  // namespace
}  // namespace zf::test
