/*
 * Checks the IK pass of an Animator on the character template's skeleton. Probe behaviours on the
 * animator's object set goals from onIK, which is called during a frame for each layer with
 * ikPass, and the tests then read where the bones ended up. A test fills in a probe's fields,
 * advances one frame and compares world positions and rotations. The controller has no motions, so
 * the pose under the IK is the rest pose, and goals have to be set again in every pass.
 */
#include <vector>

#include <gtest/gtest.h>

#include "AnimTest.h"
#include "core/math/Math.h"

namespace zf {
namespace {

// Sets a right-hand goal (and whatever a test asks) in the IK pass.
class IKGripProbe : public Behaviour {
  ZF_COMPONENT(IKGripProbe, Behaviour)
 public:
  // The layer index of each call in order, recorded even when the probe sets no goals.
  std::vector<int> layers;
  bool active = true;
  Vec3 hand{0, 0, 0}, elbow{0, 0, 0};
  Quat handRotation{1, 0, 0, 0};
  // Zero by default, so the elbow position has no say until a test raises it.
  float elbowWeight = 0;
  void onIK(int layer) override {
    // Recorded before the active check, so an inactive probe still counts its calls.
    layers.push_back(layer);
    if (!active) return;
    Animator* a = getComponent<Animator>();
    a->setIKPosition(AvatarIKGoal::RightHand, hand);
    a->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a->setIKRotation(AvatarIKGoal::RightHand, handRotation);
    a->setIKRotationWeight(AvatarIKGoal::RightHand, 1);
    a->setIKHintPosition(AvatarIKHint::RightElbow, elbow);
    a->setIKHintPositionWeight(AvatarIKHint::RightElbow, elbowWeight);
  }
};

ZF_REGISTER(IKGripProbe) {}

// Base asks for no IK pass and the other two do. Legs has weight 0, which does not keep its pass
// from running.
const char* kController = R"({
  "layers": [
    {"name": "Base", "states": [{"name": "S", "length": 1}]},
    {"name": "Arms", "ikPass": true, "states": [{"name": "S", "length": 1}]},
    {"name": "Legs", "weight": 0, "ikPass": true, "states": [{"name": "S", "length": 1}]}
  ]
})";

// The character template's skeleton, turned to face world right.
class IKPassTest : public test::AnimWorld {
 protected:
  // The skeleton has to be built before the animator is put on it, and members initialise in this
  // order.
  SceneObject& body = test::buildTemplate(world, test::contentDir() + "/templates/Character.json");
  Animator& anim = animatorWith(kController, &body);
  IKGripProbe& grip = body.addComponent<IKGripProbe>();

  IKPassTest() { body.transform().setRotation(math::euler(0, 90, 0)); }
  // Dereferences without a check, so a test may ask only for bones the template has.
  Transform& bone(HumanBodyBones b) { return *anim.getBoneTransform(b); }
  Vec3 at(HumanBodyBones b) { return bone(b).position(); }
};

TEST_F(IKPassTest, OnIKRunsOnTheObjectsBehavioursForEachLayerThatAsksForIt) {
  IKGripProbe& off = body.addComponent<IKGripProbe>();
  off.setEnabled(false);
  // Sits on a bone below the animator, not on the animator's own object, and so should not be
  // called.
  IKGripProbe& below = bone(HumanBodyBones::Hips).object().addComponent<IKGripProbe>();
  grip.active = off.active = below.active = false;
  frames(2);
  // Two frames, each with a call for layer 1 and then for layer 2. Layer 0 does not appear.
  EXPECT_EQ(grip.layers, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_TRUE(off.layers.empty());
  EXPECT_TRUE(below.layers.empty());
  anim.setEnabled(false);
  frame();
  // Still the four calls from before, as a disabled animator runs no pass.
  EXPECT_EQ(grip.layers.size(), 4u);
}

TEST_F(IKPassTest, AHandGoalIsReachedForThatPassOnly) {
  const Vec3 rest = at(HumanBodyBones::RightHand);
  // About 0.245 from the shoulder, well within the arm's 0.54.
  grip.hand = at(HumanBodyBones::RightUpperArm) + Vec3(0.2f, -0.1f, 0.1f);
  grip.handRotation = math::euler(10, 20, 30);
  frame();
  EXPECT_LT(glm::distance(at(HumanBodyBones::RightHand), grip.hand), 1e-3f);
  // The goal rotation is in world space, so it is compared with the hand's world rotation although
  // the body is turned.
  EXPECT_LT(math::angle(bone(HumanBodyBones::RightHand).rotation(), grip.handRotation), 0.05f);
  // The upper arm keeps its 0.28 length, so the hand got there by turning bones and not by moving
  // them.
  EXPECT_NEAR(glm::distance(at(HumanBodyBones::RightUpperArm), at(HumanBodyBones::RightLowerArm)),
              0.28f, 1e-4f);

  grip.active = false;  // goals last one pass: the animated pose comes back
  frame();
  EXPECT_LT(glm::distance(at(HumanBodyBones::RightHand), rest), 1e-4f);
}

TEST_F(IKPassTest, AGoalOutOfReachStraightensTheArmTowardIt) {
  const Vec3 shoulder = at(HumanBodyBones::RightUpperArm);
  grip.hand = shoulder + Vec3(5, 2, 1);
  frame();
  const Vec3 hand = at(HumanBodyBones::RightHand);
  // The goal is about 5.5 away, so the arm ends straight at its full length of 0.54.
  EXPECT_NEAR(glm::distance(hand, shoulder), 0.54f, 1e-3f);
  EXPECT_LT(math::angle(hand - shoulder, grip.hand - shoulder), 0.5f);
}

TEST_F(IKPassTest, ElbowsBendBackUnlessTheHintSaysOtherwise) {
  const Vec3 shoulder = at(HumanBodyBones::RightUpperArm);
  const Vec3 forward = body.transform().forward(), up = vec3::up;
  grip.hand = shoulder - up * 0.4f;  // straight below: the limb must choose a bend
  frame();
  // With bones of 0.28 and 0.26 and the hand 0.4 away, the elbow stands about 0.18 off the line
  // from shoulder to hand. A margin of 0.1 behind the body therefore shows a clear bend.
  EXPECT_LT(glm::dot(at(HumanBodyBones::RightLowerArm) - shoulder, forward), -0.1f);

  // In front of the shoulder, opposite to the default bend, so the elbow has to change sides while
  // the hand stays on its goal.
  grip.elbow = shoulder + forward;
  grip.elbowWeight = 1;
  frame();
  EXPECT_LT(glm::distance(at(HumanBodyBones::RightHand), grip.hand), 1e-3f);
  EXPECT_GT(glm::dot(at(HumanBodyBones::RightLowerArm) - shoulder, forward), 0.1f);
}

TEST_F(IKPassTest, GoalsAreReachedThroughTransformsBetweenTheBones) {
  // An armature node, turned and moved, between the body and the hips.
  SceneObject& armature = world.createObject("Armature", &body.transform());
  armature.transform().setLocalPosition({0.3f, 0.1f, -0.2f});
  armature.transform().setLocalRotation(math::euler(0, 40, 0));
  bone(HumanBodyBones::Hips).setParent(&armature.transform(), false);
  // The bones now hang from a different parent, so the animator is bound again before the next
  // frame.
  anim.rebind();
  // Measured from the shoulder after the hierarchy changed, which keeps the goal about 0.4 away
  // and in reach. Leaving the armature's own turn and offset out of the solve would make the hand
  // miss it.
  grip.hand = at(HumanBodyBones::RightUpperArm) + Vec3(-0.1f, -0.3f, 0.25f);
  frame();
  EXPECT_LT(glm::distance(at(HumanBodyBones::RightHand), grip.hand), 1e-3f);
}

class IKLookProbe : public Behaviour {
  ZF_COMPONENT(IKLookProbe, Behaviour)
 public:
  Vec3 target{0, 0, 0};
  // The fields are passed on in this order, with a fixed 1 between body and clamp.
  float weight = 1, body = 0, clamp = 0;
  void onIK(int) override {
    Animator* a = getComponent<Animator>();
    a->setLookAtPosition(target);
    a->setLookAtWeight(weight, body, 1, clamp);
  }
};

ZF_REGISTER(IKLookProbe) {}

TEST_F(IKPassTest, TheLookAtTurnsTheHeadWithinItsClamp) {
  // No hand goals here, so the look-at is the one thing acting on the pose.
  grip.active = false;
  auto& look = body.addComponent<IKLookProbe>();
  const Vec3 head = at(HumanBodyBones::Head);
  const Vec3 forward = body.transform().forward();
  const Vec3 right = body.transform().right();
  struct Case {
    Vec3 target;
    float clamp, body;
    float angleLeft;  // between the head's facing and the target afterwards
  };
  // In the second case the target is about 180 degrees away and the clamp of 0.5 allows a turn of
  // 90, leaving 90. The small step to the right, about 0.6 degrees, gives the turn a definite side
  // and stays within the 1 degree tolerance.
  const Case cases[] = {
      {head + forward + right, 0, 0, 0},                     // 45 degrees aside: reached
      {head - forward * 1.0f + right * 0.01f, 0.5f, 0, 90},  // behind: at most 90 degrees
      {head + right + vec3::up * 0.5f, 0, 0.5f, 0},          // the chest helps, the head finishes
  };
  for (const Case& c : cases) {
    look.target = c.target;
    look.clamp = c.clamp;
    look.body = c.body;
    frame();
    const Vec3 facing = bone(HumanBodyBones::Head).forward();
    // Uses the head's position after the frame, because turning the chest can move the head.
    EXPECT_NEAR(math::angle(facing, c.target - at(HumanBodyBones::Head)), c.angleLeft, 1.0f)
        << c.target.x << " " << c.target.z;
  }
}

}  // namespace
}  // namespace zf
