// The behaviour manager: overrides and their OnOverride call, which behaviour gets the physics
// and late work (and the lock that wins it back), turning toward the last direction when nobody
// runs, the grounded test with "GHeight", and the sprint field of view.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/Math.h"
#include "core/physics/Physics.h"
#include "core/render/Camera.h"
#include "player/ThirdPersonOrbitCam.h"
#include "support/game/PlayerWorld.h"

namespace zf::test {

// Counts what the manager hands it.
class CountingBehaviour : public GenericBehaviour {
  ZF_COMPONENT(CountingBehaviour, GenericBehaviour)
 public:
  int fixedSteps = 0, lateSteps = 0, overrides = 0;
  void LocalFixedUpdate() override { ++fixedSteps; }
  void LocalLateUpdate() override { ++lateSteps; }
  void OnOverride() override { ++overrides; }
};

// A second class, so a second behaviour code.
class OverridingBehaviour : public CountingBehaviour {
  ZF_COMPONENT(OverridingBehaviour, CountingBehaviour)
};

ZF_REGISTER(CountingBehaviour) {}
ZF_REGISTER(OverridingBehaviour) {}

namespace {

class BehaviourManagerTest : public PlayerWorld {
 protected:
  PlayerRig rig;
  CountingBehaviour* current = nullptr;
  OverridingBehaviour* overriding = nullptr;

  void SetUp() override {
    ground();
    rig = makePlayer({0, 0, 0}, false);
    current = &rig.object->addComponent<CountingBehaviour>();
    overriding = &rig.object->addComponent<OverridingBehaviour>();
    rig.manager->SubscribeBehaviour(*current);
    rig.manager->RegisterDefaultBehaviour(current->GetBehaviourCode());
  }
  void reset() {
    for (CountingBehaviour* b :
         {static_cast<CountingBehaviour*>(current), static_cast<CountingBehaviour*>(overriding)})
      b->fixedSteps = b->lateSteps = 0;
  }
};

TEST_F(BehaviourManagerTest, CodesArePerClassPositiveAndDistinct) {
  EXPECT_GT(current->GetBehaviourCode(), 0);
  EXPECT_GT(overriding->GetBehaviourCode(), 0);
  EXPECT_NE(current->GetBehaviourCode(), overriding->GetBehaviourCode());
  EXPECT_EQ(rig.manager->currentBehaviour, current->GetBehaviourCode());
}

TEST_F(BehaviourManagerTest, OverridingTwiceAnswersFalseAndCallsOnOverrideOnce) {
  EXPECT_TRUE(rig.manager->OverrideWithBehaviour(*overriding));
  EXPECT_FALSE(rig.manager->OverrideWithBehaviour(*overriding));
  EXPECT_EQ(current->overrides, 1);
  EXPECT_EQ(rig.manager->overridingBehaviours.size(), 1u);
  EXPECT_TRUE(rig.manager->IsOverriding());
  EXPECT_TRUE(rig.manager->IsOverriding(*overriding));
  EXPECT_FALSE(rig.manager->IsOverriding(*current));

  // A second overrider of a busy manager does not tell the current behaviour again.
  EXPECT_TRUE(rig.manager->OverrideWithBehaviour(*current));
  EXPECT_EQ(current->overrides, 1);

  EXPECT_TRUE(rig.manager->RevokeOverridingBehaviour(*overriding));
  EXPECT_FALSE(rig.manager->RevokeOverridingBehaviour(*overriding));
}

TEST_F(BehaviourManagerTest, OnOverrideSkipsDisabledAndNonCurrentBehaviours) {
  current->setEnabled(false);
  rig.manager->SubscribeBehaviour(*overriding);  // subscribed, but not the current one
  EXPECT_TRUE(rig.manager->OverrideWithBehaviour(*overriding));
  EXPECT_EQ(current->overrides, 0);
  EXPECT_EQ(overriding->overrides, 0);
}

TEST_F(BehaviourManagerTest, OverridersTakeTheWorkUnlessTheLockIsHeld) {
  step(3);
  EXPECT_EQ(current->fixedSteps, 3);
  EXPECT_EQ(current->lateSteps, 3);
  EXPECT_EQ(overriding->fixedSteps, 0);

  rig.manager->OverrideWithBehaviour(*overriding);
  reset();
  step(3);
  EXPECT_EQ(current->fixedSteps, 0);
  EXPECT_EQ(current->lateSteps, 0);
  EXPECT_EQ(overriding->fixedSteps, 3);
  EXPECT_EQ(overriding->lateSteps, 3);

  // A jump holds the lock: the current behaviour gets the work back.
  rig.manager->LockTempBehaviour(current->GetBehaviourCode());
  EXPECT_TRUE(rig.manager->GetTempLockStatus());
  EXPECT_FALSE(rig.manager->GetTempLockStatus(current->GetBehaviourCode()));
  reset();
  step(3);
  EXPECT_EQ(current->fixedSteps, 3);
  EXPECT_EQ(current->lateSteps, 3);
  EXPECT_EQ(overriding->fixedSteps, 0);

  // Only the holder frees the lock; another code cannot take it meanwhile.
  rig.manager->LockTempBehaviour(overriding->GetBehaviourCode());
  rig.manager->UnlockTempBehaviour(overriding->GetBehaviourCode());
  EXPECT_EQ(rig.manager->behaviourLocked, current->GetBehaviourCode());
  rig.manager->UnlockTempBehaviour(current->GetBehaviourCode());
  EXPECT_EQ(rig.manager->behaviourLocked, 0);
  reset();
  step(2);
  EXPECT_EQ(current->fixedSteps, 0);
  EXPECT_EQ(overriding->fixedSteps, 2);
}

TEST_F(BehaviourManagerTest, RegisteredBehaviourFallsBackToTheDefault) {
  const int def = current->GetBehaviourCode(), other = overriding->GetBehaviourCode();
  rig.manager->RegisterBehaviour(other);
  EXPECT_TRUE(rig.manager->IsCurrentBehaviour(other));
  rig.manager->RegisterBehaviour(def);  // only replaces the default
  EXPECT_TRUE(rig.manager->IsCurrentBehaviour(other));
  rig.manager->UnregisterBehaviour(def);
  EXPECT_TRUE(rig.manager->IsCurrentBehaviour(other));
  rig.manager->UnregisterBehaviour(other);
  EXPECT_TRUE(rig.manager->IsCurrentBehaviour(def));
}

TEST_F(BehaviourManagerTest, WithNobodyRunningTheBodyTurnsSixPercentPerTick) {
  current->setEnabled(false);
  rig.body->setUseGravity(false);
  rig.manager->SetLastDirection({1, 0.5f, 0});  // the vertical part is dropped
  step(1);
  EXPECT_TRUE(rig.body->useGravity());
  EXPECT_NEAR(math::angle(kIdentity, rig.object->transform().rotation()), 90 * 0.06f, 0.01f);
  EXPECT_EQ(rig.manager->GetLastDirection(), Vec3(1, 0, 0));
  step(100);  // what is left shrinks by 6 % each tick
  EXPECT_NEAR(math::angle(math::lookRotation(vec3::right), rig.object->transform().rotation()),
              90 * std::pow(0.94f, 101.0f), 0.02f);
}

TEST_F(BehaviourManagerTest, SprintNeedsTheButtonMovementAndEveryBehavioursLeave) {
  world.hold();
  SceneObject& camObject = world.createObject("Main Camera");
  camObject.addComponent<Camera>().fieldOfView = 60;
  auto& orbit = camObject.addComponent<ThirdPersonOrbitCam>();
  orbit.player = &rig.object->transform();
  world.release();
  rig.manager->camScript = &orbit;

  input.hold("Sprint");
  frame();
  EXPECT_FALSE(rig.manager->IsSprinting());  // no movement
  input.axis("Vertical", 1);
  frame();
  EXPECT_TRUE(rig.manager->IsSprinting());
  EXPECT_FLOAT_EQ(orbit.targetFOV, 100);
  overriding->canSprint = false;
  rig.manager->OverrideWithBehaviour(*overriding);
  frame();
  EXPECT_FALSE(rig.manager->IsSprinting());
  EXPECT_FLOAT_EQ(orbit.targetFOV, 60);
  EXPECT_FALSE(rig.manager->changedFOV);
}

struct GHeightCase {
  const char* name;
  float height;  // of the feet above the ground
  bool falling;  // in the "Fall" state
  bool follows;  // "GHeight" takes the ray's distance
};

TEST_F(BehaviourManagerTest, FallingKeepsGHeightBelowFiveUnits) {
  const GHeightCase cases[] = {
      {"falling at 4", 4, true, false},
      {"falling at 5", 5, true, true},
      {"falling at 5.5", 5.5f, true, true},
      {"dancing at 4", 4, false, true},
  };
  rig.body->setIsKinematic(true);  // held in the air
  for (const auto& c : cases) {
    rig.object->transform().setPosition({0, c.height, 0});
    engine.physics().syncTransforms();
    rig.anim->play(c.falling ? "Fall" : "Dance", 0);  // neither leaves by itself
    frame();                                          // the animator takes the state
    rig.anim->setFloat("GHeight", 1.25f);
    EXPECT_FALSE(rig.manager->IsGrounded()) << c.name;
    EXPECT_NEAR(rig.anim->getFloat("GHeight"), c.follows ? c.height : 1.25f, 1e-3f) << c.name;
  }
}

struct GroundCase {
  float height;
  bool grounded;
};

TEST_F(BehaviourManagerTest, GroundedWithinSixTenthsBelowTheFeet) {
  const GroundCase cases[] = {{0, true}, {0.3f, true}, {0.5f, true}, {0.7f, false}, {3, false}};
  rig.body->setIsKinematic(true);
  for (const auto& c : cases) {
    rig.object->transform().setPosition({0, c.height, 0});
    engine.physics().syncTransforms();
    EXPECT_EQ(rig.manager->IsGrounded(), c.grounded) << c.height;
    EXPECT_EQ(rig.manager->isGround, c.grounded) << c.height;
  }
}

}  // namespace
}  // namespace zf::test
