/*
 * Tests the two-bone solver on a bare three-transform limb, without an Animator. Each test fills a
 * TwoBoneTarget and calls solve, which loads the limb into a BoneChain, solves it there and writes
 * the result back; the test then reads world positions. The pose is kept between calls, so in a
 * loop each target starts from the previous result. The bones' lengths bound the reach between 0.3
 * - 0.25 = 0.05 and 0.3 + 0.25 = 0.55.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/anim/TwoBoneIK.h"
#include "core/math/Math.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// A limb hanging from (0, 1, 0): upper 0.3 and lower 0.25 long, bent a little at the middle.
class TwoBoneIKTest : public test::TestWorld {
 protected:
  Transform& upper = make("Upper", nullptr, {0, 1, 0});
  Transform& lower = make("Lower", &upper, {0, -0.3f, 0});
  Transform& end = make("End", &lower, {0, -0.25f, 0});

  // The slight bend gives the limb a plane to fold in before a hint or bend direction is set.
  TwoBoneIKTest() { lower.setLocalRotation(math::euler(-20, 0, 0)); }

  Transform& make(const char* name, Transform* parent, Vec3 at) {
    Transform& t = world.createObject(name, parent).transform();
    t.setLocalPosition(at);
    return t;
  }
  // Bones are added from root to end. The solver works on the chain, so the transforms do not
  // change until apply.
  void solve(const TwoBoneTarget& target) {
    BoneChain chain;
    chain.add(upper);
    chain.add(lower);
    chain.add(end);
    solveTwoBone(chain, target);
    chain.apply();
  }
  // The solver may only turn bones; a changed distance would mean it had stretched or moved one.
  void expectBonesKept() {
    EXPECT_NEAR(glm::distance(upper.position(), lower.position()), 0.3f, 1e-5f);
    EXPECT_NEAR(glm::distance(lower.position(), end.position()), 0.25f, 1e-5f);
  }
};

bool finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST_F(TwoBoneIKTest, ReachesATargetWithinReach) {
  // Distances from the root run from 0.112, close to the 0.05 minimum, to 0.549, a hair under the
  // full 0.55.
  const Vec3 targets[] = {{0, 0.6f, 0.3f},
                          {0.2f, 1.3f, 0.2f},
                          {-0.4f, 0.9f, -0.1f},
                          {0, 0.95f, 0.1f},  // nearly folded
                          {0, 0.451f, 0}};   // nearly straight
  for (Vec3 target : targets) {
    TwoBoneTarget t;
    t.position = target;
    solve(t);
    EXPECT_LT(glm::distance(end.position(), target), 1e-4f)
        << target.x << " " << target.y << " " << target.z;
    expectBonesKept();
  }
}

TEST_F(TwoBoneIKTest, StretchesTowardATargetOutOfReachWithoutBreaking) {
  struct Case {
    Vec3 target;
    float reach;  // distance of the end from the root afterwards
  };
  // A reach of -1 marks the case where no distance or direction can be expected.
  const Case cases[] = {
      {{0, -2, 0}, 0.55f},     // straight below
      {{3, 1, 4}, 0.55f},      // far to the side
      {{0, 1, 0.01f}, 0.05f},  // at the root: folded as far as it goes
      {{0, 1, 0}, -1},         // exactly on the root: no direction to reach in
  };
  for (const Case& c : cases) {
    TwoBoneTarget t;
    t.position = c.target;
    solve(t);
    const Vec3 root = upper.position();
    // An assertion, so a NaN ends the test here instead of spreading into the later cases through
    // the kept pose.
    ASSERT_TRUE(finite(end.position()) && finite(lower.position()));
    expectBonesKept();
    // On the root itself, finite positions and kept lengths are all that is asked.
    if (c.reach < 0) continue;
    EXPECT_NEAR(glm::distance(root, end.position()), c.reach, 1e-3f);
    EXPECT_LT(math::angle(end.position() - root, c.target - root), 0.5f);
  }
}

TEST_F(TwoBoneIKTest, TheHintChoosesWhereTheMiddleGoes) {
  // The second pass starts from a limb already bent to +x, so the hint has to swing the middle
  // over to the other side.
  for (float side : {1.0f, -1.0f}) {
    TwoBoneTarget t;
    t.position = {0, 0.6f, 0};
    t.hint = {side, 0.85f, 0};
    t.hintWeight = 1;
    solve(t);
    EXPECT_LT(glm::distance(end.position(), t.position), 1e-4f);
    // Multiplying by side makes one check serve both directions. At a distance of 0.4 the middle
    // lies about 0.19 off the line, well over 0.1.
    EXPECT_GT(lower.position().x * side, 0.1f) << side;
    // The hint lies in the plane z = 0, so the limb's earlier bend along z has to be gone.
    EXPECT_NEAR(lower.position().z, 0, 1e-4f);
  }
}

TEST_F(TwoBoneIKTest, AStraightLimbBendsTheWayItIsTold) {
  // Fully straight, so the pose itself offers no plane to bend in and bendDirection has to supply
  // it.
  lower.setLocalRotation(kIdentity);
  TwoBoneTarget t;
  t.position = {0, 0.6f, 0};
  t.bendDirection = {0, 0, -1};
  solve(t);
  EXPECT_LT(glm::distance(end.position(), t.position), 1e-4f);
  EXPECT_LT(lower.position().z, -0.1f);
}

}  // namespace
}  // namespace zf
