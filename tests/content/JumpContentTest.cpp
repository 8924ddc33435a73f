// The real player of level 1 takes a running jump at several frame times: it covers the same
// ground at each, about the run's speed over the flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ContentLevel.h"
#include "core/anim/Animator.h"
#include "player/MoveBehaviour.h"
#include "player/ThirdPersonOrbitCam.h"

namespace zf {
namespace {

struct FrameTime {
  const char* name;
  double dt;
};

void PrintTo(const FrameTime& f, std::ostream* os) {
  *os << f.name;
}

class JumpContentTest : public ::testing::TestWithParam<FrameTime> {};

// Horizontal distance from take-off to landing, and the flight's seconds.
void runningJump(double dt, float& distance, float& seconds) {
  test::ContentLevel level({.physics = true, .animation = true});
  ASSERT_EQ(level.load(1), "");
  World& world = level.world;
  InputSystem& input = level.headless.input;
  world.find("/Enemies")->setActive(false);
  world.tick(dt);
  SceneObject* player = world.find("/Player");
  auto* move = player->getComponent<MoveBehaviour>();
  auto* anim = player->getComponent<Animator>();
  ASSERT_TRUE(move && anim);
  // Down the open ground behind the start, the camera behind the player.
  player->transform().setRotation(math::euler(0, 180, 0));
  auto* orbit = world.find("/Main Camera")->getComponent<ThirdPersonOrbitCam>();
  ASSERT_NE(orbit, nullptr);
  orbit->angleH = 180;
  input.axis("Vertical", 1);
  for (double t = 0; t < 1.5; t += dt)
    world.tick(dt);
  input.press("Jump");
  Vec3 from{0, 0, 0};
  double start = -1, end = -1;
  for (double t = 0; t < 4 && end < 0; t += dt) {
    world.tick(dt);
    if (start < 0 && anim->getBool("Jump")) {
      start = t;
      from = player->transform().position();
    } else if (start >= 0 && !move->jump) {
      end = t;
    }
  }
  ASSERT_GE(start, 0) << "took off";
  ASSERT_GE(end, 0) << "landed";
  const Vec3 to = player->transform().position();
  distance = std::hypot(to.x - from.x, to.z - from.z);
  seconds = static_cast<float>(end - start);
}

TEST_P(JumpContentTest, ARunningJumpCoversTheSameGroundAtAnyFrameTime) {
  float reference = 0, referenceTime = 0, distance = 0, seconds = 0;
  runningJump(1.0 / 60, reference, referenceTime);
  runningJump(GetParam().dt, distance, seconds);
  // Within a physics step's travel (0.02 s at 4 units a second) and a frame of landing.
  EXPECT_NEAR(distance, reference, 0.08f + 4 * static_cast<float>(GetParam().dt));
  EXPECT_GT(distance / seconds, 3) << "about the run's 4 units a second";
  EXPECT_LT(distance / seconds, 5);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, JumpContentTest,
                         ::testing::Values(FrameTime{"fps60", 1.0 / 60},
                                           FrameTime{"fps30", 1.0 / 30},
                                           FrameTime{"fps20", 1.0 / 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zf
