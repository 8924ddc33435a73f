// Locomotion: the climb bands of the jump button and the probes behind them, whole climbs onto
// obstacles and through an opening, the refused climb, physics jumps with the lock and the
// friction, the states in which the button does nothing, crouching, and turning without speed.
#include <gtest/gtest.h>

#include <functional>

#include "core/math/Math.h"
#include "support/game/PlayerWorld.h"

namespace zf::test {

class StandInBehaviour : public GenericBehaviour {
  ZF_COMPONENT(StandInBehaviour, GenericBehaviour)
};
ZF_REGISTER(StandInBehaviour) {}

namespace {

constexpr float kFace = 0.55f;  // the obstacle's near face, in front of the player at z = 0

// Public: the case tables arrange the scene through it.
class MoveBehaviourTest : public PlayerWorld {
 public:
  using PlayerWorld::box;
  using PlayerWorld::input;
  using PlayerWorld::step;
  PlayerRig rig;
  MoveBehaviour* move = nullptr;

  void SetUp() override { ground(); }
  // The player at the origin facing +z, settled on the ground.
  void spawn() {
    rig = makePlayer({0, 0, 0});
    move = rig.move;
    step(10);
  }
  // A block from the face on, `top` high, `depth` deep and 3 wide.
  void obstacle(float top, float depth = 3) {
    box("Obstacle", {0, top / 2, kFace + depth / 2}, {3, top, depth});
  }
  void pressJump() {
    input.press("Jump");
    step();
  }
  Vec3 position() const { return rig.object->transform().position(); }
  float friction() const { return rig.capsule->material().dynamicFriction; }
  // Steps until `done` holds, at most `limit` steps; answers whether it held.
  bool stepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
};

struct BandCase {
  const char* name;
  float top;  // < 0: nothing in front
  int climber;
  float yPosOnClimb;
  bool jumps;
};

class ClimbBandTest : public MoveBehaviourTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ClimbBandTest, JumpButtonClimbsByTheTopsHeight) {
  const BandCase& c = GetParam();
  if (c.top >= 0) obstacle(c.top);
  spawn();
  move->YPosOnClimb = -1;  // shows whether a band was chosen
  pressJump();
  EXPECT_EQ(rig.anim->getInteger("climber"), c.climber) << c.name;
  EXPECT_EQ(move->jump, c.jumps) << c.name;
  EXPECT_FLOAT_EQ(move->YPosOnClimb, c.climber ? c.yPosOnClimb : -1) << c.name;
  if (c.climber) {
    EXPECT_NEAR(move->GisP.y, c.top, 0.01f) << c.name;
  }
  EXPECT_TRUE(audio.playsOf("jumpRefused").empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Tops, ClimbBandTest,
                         ::testing::Values(BandCase{"low", 0.8f, 1, 0, false},
                                           BandCase{"middle", 1.3f, 2, 0, false},
                                           BandCase{"high", 2.0f, 3, 0.7f, false},
                                           BandCase{"too_low", 0.3f, 0, 0, false},
                                           BandCase{"above_the_bands", 2.15f, 0, 0, false},
                                           BandCase{"nothing_in_front", -1, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveBehaviourTest, BlockTallerThanTheProbesReachIsJumpedAt) {
  // The probe down onto the top starts 2.2 above the feet, inside a 2.5 block: no top is found,
  // so the button jumps as before a plain wall.
  obstacle(2.5f);
  spawn();
  pressJump();
  EXPECT_EQ(rig.anim->getInteger("climber"), 0);
  EXPECT_TRUE(move->jump);
  EXPECT_TRUE(audio.playsOf("jumpRefused").empty());
}

struct ClimbCase {
  const char* name;
  std::function<void(MoveBehaviourTest&)> build;
  float landingY;  // where the climb puts the feet
};

class WholeClimbTest : public MoveBehaviourTest, public ::testing::WithParamInterface<ClimbCase> {};

TEST_P(WholeClimbTest, AnimationCarriesThePlayerOverAndLetsGo) {
  const ClimbCase& c = GetParam();
  c.build(*this);
  spawn();
  pressJump();
  ASSERT_TRUE(stepUntil([&] { return move->isClimbing; }, 30)) << c.name;
  // Off the simulation while the animation moves the body.
  EXPECT_FALSE(rig.capsule->enabled());
  EXPECT_EQ(rig.anim->getLayerWeight(1), 0);
  step();
  EXPECT_EQ(rig.anim->getInteger("climber"), 0);
  float highest = position().y, fastestFall = 0;
  ASSERT_TRUE(stepUntil(
      [&] {
        highest = std::max(highest, position().y);
        fastestFall = std::min(fastestFall, rig.body->velocity().y);
        return !move->isClimbing;
      },
      300))
      << c.name;
  // Gravity stays off while the animation places the body, grounded or not.
  EXPECT_GT(fastestFall, -0.1f) << c.name;
  EXPECT_TRUE(rig.capsule->enabled());
  EXPECT_TRUE(rig.body->useGravity());
  EXPECT_EQ(rig.anim->getLayerWeight(1), 1);
  EXPECT_NEAR(position().y, c.landingY, 0.05f) << c.name;
  EXPECT_NEAR(position().z, move->GisP2.z, 0.05f) << c.name;
  // Standing where it landed, not sinking through.
  step(60);
  EXPECT_NEAR(position().y, c.landingY, 0.05f) << c.name;
  EXPECT_GT(position().z, kFace) << c.name;
  EXPECT_LE(highest, move->GisP.y + 0.05f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, WholeClimbTest,
    ::testing::Values(ClimbCase{"low", [](MoveBehaviourTest& t) { t.obstacle(0.8f); }, 0.8f},
                      ClimbCase{"middle", [](MoveBehaviourTest& t) { t.obstacle(1.3f); }, 1.3f},
                      // A sill 0.9 high in a half-unit wall, open up to 2.4: out onto the ground.
                      ClimbCase{"window",
                                [](MoveBehaviourTest& t) {
                                  t.obstacle(0.9f, 0.5f);
                                  t.box("Lintel", {0, 3, kFace + 0.25f}, {3, 1.2f, 0.5f});
                                },
                                0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveBehaviourTest, HighClimbPassesBelowTheTop) {
  obstacle(2.0f);
  spawn();
  pressJump();
  ASSERT_TRUE(stepUntil([&] { return move->isClimbing; }, 30));
  // Just past halfway the body is near the point 0.7 below the top, not near the top itself.
  ASSERT_TRUE(stepUntil([&] { return rig.anim->getFloat("pos") > 0.5f; }, 300));
  const float t = rig.anim->getFloat("pos");  // what the next frame tick places by
  ASSERT_LT(t, 0.6f);
  const Vec3 summit = move->GisP - vec3::up * 0.7f;
  const Vec3 expected = summit + (move->GisP2 - summit) * (2 * t - 1);
  step();
  EXPECT_NEAR(position().y, expected.y, 1e-3f);
  EXPECT_NEAR(position().z, expected.z, 1e-3f);
  EXPECT_LT(position().y, 2.0f - 0.5f);
}

TEST_F(MoveBehaviourTest, NoRoomAboveTheTopRefusesTheClimbThenJumps) {
  obstacle(1.3f);
  // Something just above the top, where the clearance cast runs (1 above it).
  box("Overhang", {0, 2.4f, kFace + 0.6f}, {3, 0.4f, 0.6f});
  spawn();
  pressJump();
  EXPECT_EQ(audio.playsOf("jumpRefused").size(), 1u);
  EXPECT_EQ(rig.anim->getInteger("climber"), 0);
  EXPECT_TRUE(move->jump);
  step(3);
  EXPECT_TRUE(rig.anim->getBool("Jump"));
  EXPECT_GT(rig.body->velocity().y, 0);
}

TEST_F(MoveBehaviourTest, JumpTakesTheLockWithoutFrictionAndLandsWithIt) {
  spawn();
  pressJump();
  EXPECT_TRUE(move->jump);
  step();
  EXPECT_TRUE(rig.anim->getBool("Jump"));
  EXPECT_EQ(rig.manager->behaviourLocked, move->GetBehaviourCode());
  EXPECT_EQ(friction(), 0);
  EXPECT_EQ(rig.capsule->material().staticFriction, 0);
  float apex = 0;
  ASSERT_TRUE(stepUntil(
      [&] {
        apex = std::max(apex, position().y);
        return !move->jump;
      },
      200));
  EXPECT_NEAR(apex, move->jumpHeight, 0.15f);
  EXPECT_FALSE(rig.anim->getBool("Jump"));
  EXPECT_TRUE(rig.anim->getBool("Grounded"));
  EXPECT_EQ(rig.manager->behaviourLocked, 0);
  EXPECT_FLOAT_EQ(friction(), 0.6f);
  EXPECT_FLOAT_EQ(rig.capsule->material().staticFriction, 0.6f);
}

struct IgnoredCase {
  const char* name;
  std::function<void(MoveBehaviourTest&)> arrange;
};

class JumpIgnoredTest : public MoveBehaviourTest,
                        public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(JumpIgnoredTest, ButtonDoesNothing) {
  obstacle(0.8f);
  spawn();
  GetParam().arrange(*this);
  pressJump();
  EXPECT_FALSE(move->jump) << GetParam().name;
  EXPECT_EQ(rig.anim->getInteger("climber"), 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    States, JumpIgnoredTest,
    ::testing::Values(IgnoredCase{"crouched",
                                  [](MoveBehaviourTest& t) {
                                    t.input.press("Cover");
                                    t.step();
                                    ASSERT_TRUE(t.rig.anim->getBool("Crouch"));
                                  }},
                      IgnoredCase{"overridden",
                                  [](MoveBehaviourTest& t) {
                                    auto& other = t.rig.object->addComponent<StandInBehaviour>();
                                    t.rig.manager->OverrideWithBehaviour(other);
                                  }},
                      IgnoredCase{"not_current",
                                  [](MoveBehaviourTest& t) {
                                    auto& other = t.rig.object->addComponent<StandInBehaviour>();
                                    t.rig.manager->RegisterBehaviour(other.GetBehaviourCode());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveBehaviourTest, CoverTogglesCrouching) {
  spawn();
  for (bool expected : {true, false, true}) {
    input.press("Cover");
    step();
    EXPECT_EQ(rig.anim->getBool("Crouch"), expected);
    step(2);  // a press counts once
    EXPECT_EQ(rig.anim->getBool("Crouch"), expected);
  }
}

TEST_F(MoveBehaviourTest, HorizontalInputAloneTurnsTheBodyWithoutSpeed) {
  spawn();
  rig.camera->setEulerAngles({10, 90, 0});  // the camera looks right and a little down
  input.axis("Horizontal", 1);
  step(2);  // the axis reaches the manager in the first frame, the physics step in the next
  EXPECT_EQ(move->speed, 0);
  EXPECT_GT(math::angle(kIdentity, rig.object->transform().rotation()), 1.0f);
  step(120);
  EXPECT_EQ(move->speed, 0);
  EXPECT_NEAR(rig.anim->getFloat("Speed"), 0, 1e-4f);
  EXPECT_NEAR(math::angle(math::lookRotation(vec3::right), rig.object->transform().rotation()), 0,
              0.5f);
  EXPECT_EQ(rig.manager->GetLastDirection(), Vec3(1, 0, 0));
}

TEST_F(MoveBehaviourTest, VerticalInputDrivesTheSpeedAndSprintOverridesIt) {
  spawn();
  input.axis("Vertical", 0.5f);
  step(2);  // the axis reaches the manager in the first frame, the physics step in the next
  EXPECT_FLOAT_EQ(move->speed, 0.5f);
  input.hold("Sprint");
  step(2);
  EXPECT_FLOAT_EQ(move->speed, 2.0f);
  input.axis("Vertical", -0.5f);  // no sprinting backwards
  step(2);
  EXPECT_FLOAT_EQ(move->speed, -0.5f);
}

}  // namespace
}  // namespace zf::test
