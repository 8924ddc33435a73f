/*
 * Tests a camera that, in each physics tick, turns to its target and then moves a tenth of the way
 * to a point offset from it. The fixture puts the camera at (0, 3, -10), and frames of 0.02
 * seconds give one tick each.
 */
#include <gtest/gtest.h>

#include "core/math/Math.h"
#include "player/dkCameraController.h"
#include "support/TestWorld.h"

namespace zf::test {
namespace {

class dkCameraControllerTest : public TestWorld {
 protected:
  SceneObject& target = world.createObject("Target");
  SceneObject& camera = world.createObject("Camera");
  dkCameraController& follow = camera.addComponent<dkCameraController>();

  void SetUp() override {
    follow.target = &target.transform();
    camera.transform().setPosition({0, 3, -10});
  }
};

TEST_F(dkCameraControllerTest, EachPhysicsTickLooksAtTheTargetAndClosesATenthOfTheWay) {
  frame(0.02);  // one physics step
  Transform& t = camera.transform();
  const Vec3 from{0, 3, -10};
  EXPECT_NEAR(math::angle(t.forward(), math::normalized(Vec3{0, 0, 0} - from)), 0, 0.01f);
  // The offset is taken in the camera's own axes after the turn, so the rotation read here, after
  // the frame, is the right one.
  const Vec3 goal = t.transformDirection({0, 5, 5});  // target at the origin
  const Vec3 expected = from + (goal - from) * 0.1f;
  EXPECT_NEAR(math::distance(t.position(), expected), 0, 1e-4f);
  frame(0.0);  // no physics step: nothing moves
  EXPECT_NEAR(math::distance(t.position(), expected), 0, 1e-4f);
}

TEST_F(dkCameraControllerTest, WithANegativeDistanceItSettlesAboveAWalkingTargetLookingDown) {
  follow.Distance = -5;
  for (int i = 0; i < 250; ++i) {
    // 0.05 a tick is 2.5 units a second, kept up for five seconds so the camera has time to
    // settle.
    target.transform().setPosition(target.transform().position() + Vec3{0, 0, 0.05f});
    frame(0.02);
  }
  const Vec3 offset = camera.transform().position() - target.transform().position();
  EXPECT_GT(offset.y, 4);
  EXPECT_LT(math::magnitude(Vec3{offset.x, 0, offset.z}), 0.5f);
  EXPECT_LT(camera.transform().forward().y, -0.9f);
}

TEST_F(dkCameraControllerTest, WithoutATargetItStays) {
  follow.target = nullptr;
  frames(10, 0.02);
  EXPECT_EQ(camera.transform().position(), (Vec3{0, 3, -10}));
}

}  // namespace
}  // namespace zf::test
