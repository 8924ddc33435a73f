// Root motion moves the player through its rigid body: running into a wall, an obstacle or
// another character leaves the capsule outside them, the open ground is covered at the
// animation's speed, and a body running off a ledge still falls.
#include <gtest/gtest.h>

#include <functional>

#include "core/math/Math.h"
#include "support/game/PlayerWorld.h"

namespace zf::test {
namespace {

constexpr float kRadius = 0.35f;  // the player's capsule
constexpr float kFace = 3.0f;     // near face of what stands ahead, the player starting at z = 0

class RootMotionTest : public PlayerWorld {
 public:
  using PlayerWorld::box;
  PlayerRig rig;

  void SetUp() override { ground(); }
  // The player at `at` facing +z, settled, then running ahead.
  void run(Vec3 at = {0, 0, 0}) {
    rig = makePlayer(at);
    step(10);
    input.axis("Vertical", 1);
  }
  // A kinematic capsule like the enemies'.
  void enemy(Vec3 at) {
    SceneObject& o = world.createObject("Enemy");
    o.transform().setPosition(at);
    o.addComponent<Rigidbody>().setIsKinematic(true);
    auto& capsule = o.addComponent<CapsuleCollider>();
    capsule.setCenter({0, 0.9f, 0});
    capsule.setRadius(kRadius);
    capsule.setHeight(1.8f);
  }
  Vec3 position() const { return rig.object->transform().position(); }
};

struct BlockCase {
  const char* name;
  std::function<void(RootMotionTest&)> build;  // something whose near side is at kFace
};

class RunIntoTest : public RootMotionTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(RunIntoTest, CapsuleStopsAtTheNearSide) {
  const BlockCase& c = GetParam();
  c.build(*this);
  run();
  step(50);
  EXPECT_GT(position().z, 1.5f) << c.name << ": the animation drives the body";
  step(150);  // about 12 units of running against it
  EXPECT_LE(position().z + kRadius, kFace + 0.02f) << c.name;
  EXPECT_GT(position().z + kRadius, kFace - 0.1f) << c.name << ": up against it";
  EXPECT_NEAR(position().x, 0, 0.02f) << c.name;
  EXPECT_NEAR(position().y, 0, 0.05f) << c.name << ": still on the ground";
}

INSTANTIATE_TEST_SUITE_P(Blocks, RunIntoTest,
                         ::testing::Values(
                             // As the wall of level 1: half a unit thick.
                             BlockCase{"wall",
                                       [](RootMotionTest& t) {
                                         t.box("Wall", {0, 2, kFace + 0.25f}, {10, 4, 0.5f});
                                       }},
                             // Knee high, run into without the jump button.
                             BlockCase{"obstacle",
                                       [](RootMotionTest& t) {
                                         t.box("Crate", {0, 0.4f, kFace + 1}, {2, 0.8f, 2});
                                       }},
                             // An enemy standing in the way.
                             BlockCase{"character",
                                       [](RootMotionTest& t) {
                                         t.enemy({0, 0, kFace + kRadius});
                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RootMotionTest, OpenGroundIsCoveredAtTheAnimationsSpeed) {
  run();
  step(50);  // the speed has settled
  const float z = position().z;
  const float wanted = rig.anim->velocity().z;
  ASSERT_GT(wanted, 3.0f);
  step(50);
  EXPECT_NEAR(position().z - z, wanted, 0.1f * wanted);
}

TEST_F(RootMotionTest, RunningOffALedgeFalls) {
  box("Ledge", {0, 0.5f, -4}, {3, 1, 9});  // top at 1, ending at z = 0.5
  run({0, 1, 0});
  step(5);
  EXPECT_NEAR(position().y, 1, 0.05f);
  step(100);
  EXPECT_GT(position().z, 1.5f);
  EXPECT_NEAR(position().y, 0, 0.05f);
}

}  // namespace
}  // namespace zf::test
