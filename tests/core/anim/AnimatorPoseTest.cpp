/*
 * Builds a small skeleton by hand, gives its root an Animator made from inline JSON, and checks
 * the local rotations and positions that come out after stepping the clock. The fixture creates
 * the bones and their rest pose first; a test then calls run with motions, layers and parameters,
 * changes parameters or weights, advances with frame or frames, and reads the bones. Expected
 * values are worked out from the keys and blend weights, with tolerances in degrees for rotations.
 * A default step lasts 1/60 s, so 30 frames make half a second.
 */
#include <gtest/gtest.h>

#include "AnimTest.h"
#include "core/math/Math.h"

namespace zf {
namespace {

// Body > Hips > Spine, Hips > LeftUpperLeg > LeftLowerLeg; the spine rests bent by 5 degrees.
class AnimatorPoseTest : public test::AnimWorld {
 protected:
  // Members initialise in the order they are declared, so each parent has to stand above the
  // children that name it.
  SceneObject& body = world.createObject("Body");
  Transform& hips = child(body, "Hips", {0, 1, 0});
  Transform& spine = child(hips.object(), "Spine", {0, 0.2f, 0});
  Transform& leg = child(hips.object(), "LeftUpperLeg", {-0.1f, -0.05f, 0});
  Transform& shin = child(leg.object(), "LeftLowerLeg", {0, -0.45f, 0});

  // Runs after the bones exist and before a test can call run. The bend makes the spine's rest
  // differ from identity, so a bone put back to identity instead of its rest would be noticed.
  AnimatorPoseTest() { spine.setLocalRotation(math::euler(5, 0, 0)); }

  // The position is set once the parent is in place and is local, so it is an offset from the
  // parent bone.
  Transform& child(SceneObject& parent, const char* name, Vec3 at) {
    Transform& t = world.createObject(name, &parent.transform()).transform();
    t.setLocalPosition(at);
    return t;
  }
  // Pastes the three texts into one controller object, so each must be a complete JSON value. The
  // animator goes on the body, above all the bones.
  Animator& run(const std::string& motions, const std::string& layers,
                const std::string& parameters = "[]") {
    return animatorWith(R"({"parameters": )" + parameters + R"(, "motions": )" + motions +
                            R"(, "layers": )" + layers + "}",
                        &body);
  }
};

// Degrees between two rotations.
float off(const Quat& a, Vec3 euler) {
  // Compares by the angle of the whole rotation, not by Euler components, so two triples that mean
  // the same rotation count as equal.
  return math::angle(a, math::euler(euler));
}

TEST_F(AnimatorPoseTest, KeyedBonesFollowTheirKeysAndTheOthersStayAtRest) {
  // Each key is a time followed by three Euler angles in degrees. The first and last keys are
  // equal, so the loop closes without a jump.
  run(R"({"Kick": {"rotations": {"LeftUpperLeg": [[0, -40, 0, 0], [0.5, 20, 0, 10], [1, -40, 0, 0]]}}})",
      R"([{"name": "Base", "states": [{"name": "S", "motion": "Kick", "length": 1}]}])");
  // A step of zero samples the pose at time 0, which is the first key.
  frame(0.0);
  EXPECT_LT(off(leg.localRotation(), {-40, 0, 0}), 0.01f);
  frame(0.5);
  EXPECT_LT(off(leg.localRotation(), {20, 0, 10}), 0.01f);
  // Time is now 0.75, midway from (20, 0, 10) to (-40, 0, 0), so the plain average is (-10, 0, 5).
  // The 6 degree tolerance leaves the exact interpolation open.
  frame(0.25);  // between the keys, somewhere between their values
  EXPECT_LT(off(leg.localRotation(), {-10, 0, 5}), 6.0f);
  frame(0.25);
  EXPECT_LT(off(leg.localRotation(), {-40, 0, 0}), 0.01f);  // looped back
  // The motion keys neither bone, so the spine keeps its 5 degree bend and the shin its identity.
  EXPECT_LT(off(spine.localRotation(), {5, 0, 0}), 0.01f);
  EXPECT_LT(off(shin.localRotation(), {0, 0, 0}), 0.01f);
}

TEST_F(AnimatorPoseTest, OffsetsMoveABoneFromItsRestPosition) {
  // An offset key is added to the local rest position: (0, 1, 0) plus (0, -0.4, 0.1) gives (0,
  // 0.6, 0.1).
  run(R"({"Crouch": {"offsets": {"Hips": [[0, 0, -0.4, 0.1]]}}})",
      R"([{"name": "Base", "states": [{"name": "S", "motion": "Crouch"}]}])");
  frame();
  EXPECT_NEAR(glm::distance(hips.localPosition(), Vec3(0, 0.6f, 0.1f)), 0, 1e-5f);
}

TEST_F(AnimatorPoseTest, ABlendMixesItsMotionsAndTheirVelocitiesByTheParameter) {
  Animator& anim = run(
      R"({"Idle": {"rotations": {"LeftUpperLeg": [[0, 0, 0, 0]]}},
          "Walk": {"velocity": [0, 0, 2], "rotations": {"LeftUpperLeg": [[0, -40, 0, 0]]}}})",
      R"([{"name": "Base", "states": [{"name": "Move", "blend": {"parameter": "Speed",
          "motions": [{"threshold": 0, "motion": "Idle"}, {"threshold": 1, "motion": "Walk"}]}}]}])",
      R"([{"name": "Speed", "type": "float"}])");
  // Turning the body makes a velocity left in its local space, along z, differ from the
  // world-space one expected here, along x.
  body.transform().setRotation(math::euler(0, 90, 0));
  struct Case {
    float speed, legPitch, velocity;
  };
  // Speed 0.5 lies halfway between the thresholds, giving half of -40 degrees and half of 2 units
  // per second. Speed 3 lies past the last threshold and gives the same as 1, with no
  // extrapolation.
  for (const Case& c : {Case{0, 0, 0}, Case{0.5f, -20, 1}, Case{1, -40, 2}, Case{3, -40, 2}}) {
    anim.setFloat("Speed", c.speed);
    frame();
    EXPECT_LT(off(leg.localRotation(), {c.legPitch, 0, 0}), 0.01f) << c.speed;
    // The body's own forward is world right.
    EXPECT_NEAR(glm::distance(anim.velocity(), Vec3(c.velocity, 0, 0)), 0, 1e-5f) << c.speed;
  }

  anim.applyRootMotion = true;
  anim.setFloat("Speed", 0.5f);
  const Vec3 start = body.transform().position();
  // Half a second at the blended 1 unit per second moves the body 0.5 along world x.
  frames(30);
  EXPECT_NEAR(glm::distance(body.transform().position(), start + Vec3(0.5f, 0, 0)), 0, 1e-4f);
}

TEST_F(AnimatorPoseTest, AnUpperLayerOverridesOnlyWhatItKeysByItsWeight) {
  Animator& anim = run(
      R"({"Base": {"rotations": {"LeftUpperLeg": [[0, -40, 0, 0]], "Spine": [[0, 10, 0, 0]]}},
          "Lean": {"rotations": {"Spine": [[0, 30, 0, 0]]}}})",
      R"([{"name": "Base", "states": [{"name": "S", "motion": "Base"}]},
          {"name": "Upper", "weight": 0.5, "states": [{"name": "S", "motion": "Lean"}]}])");
  frame();
  // Half the weight goes halfway from the base layer's 10 degrees to the upper layer's 30, which
  // is 20.
  EXPECT_LT(off(spine.localRotation(), {20, 0, 0}), 0.01f);
  // Lean has no key for the leg, so the base layer's rotation passes through whatever the upper
  // weight is.
  EXPECT_LT(off(leg.localRotation(), {-40, 0, 0}), 0.01f);
  anim.setLayerWeight(1, 0);
  frame();
  EXPECT_LT(off(spine.localRotation(), {10, 0, 0}), 0.01f);
  anim.setLayerWeight(1, 3);  // clamped to 1
  frame();
  // Without the clamp, a weight of 3 would overshoot to 10 + 3 * 20 = 70 degrees.
  EXPECT_LT(off(spine.localRotation(), {30, 0, 0}), 0.01f);
}

TEST_F(AnimatorPoseTest, ATransitionBlendsFromOnePoseToTheNext) {
  Animator& anim = run(
      R"({"A": {"rotations": {"LeftUpperLeg": [[0, 0, 0, 0]]}},
          "B": {"rotations": {"LeftUpperLeg": [[0, 60, 0, 0]], "Spine": [[0, 45, 0, 0]]}}})",
      R"([{"name": "Base", "states": [
          {"name": "A", "motion": "A", "transitions": [{"to": "B", "when": ["Go"], "blend": 0.5}]},
          {"name": "B", "motion": "B"}]}])",
      R"([{"name": "Go", "type": "bool", "default": true}])");
  // Go is true by default, so this first frame already starts the transition. The next 15 frames
  // cover 0.25 s of the 0.5 s blend, half of the way from 0 to 60 degrees.
  frame();
  frames(15);
  ASSERT_TRUE(anim.isInTransition(0));
  EXPECT_LT(off(leg.localRotation(), {30, 0, 0}), 0.1f);
  // Only B keys the spine: halfway from its rest toward B's.
  EXPECT_LT(off(spine.localRotation(), {25, 0, 0}), 0.1f);
  frames(15);
  EXPECT_LT(off(leg.localRotation(), {60, 0, 0}), 0.01f);
}

TEST_F(AnimatorPoseTest, BonePathsPlaceBonesTheNamingRuleWouldMiss) {
  // The bone has to exist before the animator is made, so that the null result below comes from
  // its name and not from its absence.
  Transform& skull = child(spine.object(), "Skull", {0, 0.5f, 0});
  Animator& anim = run("{}", R"([{"name": "Base", "states": [{"name": "S", "length": 1}]}])");
  EXPECT_EQ(anim.getBoneTransform(HumanBodyBones::Head), nullptr);
  // The path starts below the animator's own object, so Body is not part of it.
  anim.bonePaths = {{HumanBodyBones::Head, "Hips/Spine/Skull"}};
  // The new paths are followed by a rebind before the bones are looked up again.
  anim.rebind();
  EXPECT_EQ(anim.getBoneTransform(HumanBodyBones::Head), &skull);
  // Giving a path for one bone leaves the others to be found by name, and a bone that is found
  // neither way stays null.
  EXPECT_EQ(anim.getBoneTransform(HumanBodyBones::Spine), &spine);
  EXPECT_EQ(anim.getBoneTransform(HumanBodyBones::RightHand), nullptr);
}

}  // namespace
}  // namespace zf
