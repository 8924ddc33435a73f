// The orbit camera: placement at creation, the input step with the record's sensitivities, the
// vertical limits, the recoil settle, the collision pull-in, the auto-aim nudge, the direction
// lock and the horizontal clamp.
#include <gtest/gtest.h>

#include "core/math/Math.h"
#include "core/render/Camera.h"
#include "player/ThirdPersonOrbitCam.h"
#include "record/SavePlayerData.h"
#include "support/game/PlayerWorld.h"

namespace zf::test {
namespace {

constexpr float kEps = 1e-4f;

class OrbitCamTest : public PlayerWorld {
 protected:
  SceneObject* target = nullptr;
  Animator* targetAnim = nullptr;
  SavePlayerData* record = nullptr;
  Camera* camera = nullptr;
  ThirdPersonOrbitCam* orbit = nullptr;

  // The player at `at` with the heading `heading`; a record with its own sensitivities (held
  // off, so its first-run step leaves them alone) unless `withRecord` is false.
  void build(Vec3 at = {0, 0, 0}, float heading = 0, bool withRecord = true) {
    world.hold();
    if (withRecord) {
      SceneObject& data = world.createObject("PlayerData");
      record = &data.addComponent<SavePlayerData>();
      record->setEnabled(false);
      record->CamSX = 0.6f;
      record->CamSY = 0.4f;
      record->AimSX = 0.5f;
      record->AimSY = 0.25f;
    }
    target = &world.createObject("Player");
    target->setLayer(kPlayerLayer);
    target->transform().setPosition(at);
    target->transform().setEulerAngles({0, heading, 0});
    targetAnim = &target->addComponent<Animator>();
    targetAnim->controller = Asset<AnimatorController>("Character", engine.assets());
    SceneObject& cam = world.createObject("Main Camera");
    cam.tag = "MainCamera";
    camera = &cam.addComponent<Camera>();
    camera->fieldOfView = 60;
    camera->nearClipPlane = 0.1f;
    orbit = &cam.addComponent<ThirdPersonOrbitCam>();
    orbit->player = &target->transform();
    world.release();
  }
};

TEST_F(OrbitCamTest, CreationPlacesTheCameraBehindThePlayersHeading) {
  build({2, 0, 3}, 90);
  EXPECT_NEAR(orbit->angleH, 90, kEps);
  // heading 90 turns the pivot (0, 1, 0) and the offset (0.4, 0.5, -2) onto world axes
  const Vec3 p = orbit->transform().position();
  EXPECT_NEAR(p.x, 2 - 2, kEps);
  EXPECT_NEAR(p.y, 1.5f, kEps);
  EXPECT_NEAR(p.z, 3 - 0.4f, kEps);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 1.0f);
  EXPECT_FLOAT_EQ(orbit->defaultFOV, 60);
  EXPECT_FLOAT_EQ(orbit->targetMaxVerticalAngle, 30);
  EXPECT_EQ(orbit->targetCamOffset, orbit->camOffset);
  EXPECT_EQ(orbit->playerData.get(), record);
  frame();
  EXPECT_FALSE(log.contains("SavePlayerData not found"));
}

TEST_F(OrbitCamTest, WithoutARecordItWarnsOnceAndTurnsAtFullSpeed) {
  build({0, 0, 0}, 0, false);
  input.axis("Mouse X", 1);
  frames(2);
  int warnings = 0;
  for (const auto& line : log.lines())
    warnings += line.level == LogLevel::Warning &&
                line.text == "SavePlayerData not found. Using default sensitivity.";
  EXPECT_EQ(warnings, 1);
  EXPECT_NEAR(orbit->angleH, 12, kEps);
}

TEST_F(OrbitCamTest, AnglesStayPutWithTheAxesAtRest) {
  build({0, 0, 0}, 30);
  orbit->angleV = 12;
  frames(40);
  EXPECT_FLOAT_EQ(orbit->angleH, 30);
  EXPECT_FLOAT_EQ(orbit->angleV, 12);
}

struct TurnCase {
  const char* name;
  bool aiming;
  double dt;
  float sx, sy;  // the record's multipliers that apply
  float nearClip;
};

TEST_F(OrbitCamTest, TurnsPerFrameTickBySensitivityNotByFrameTime) {
  const TurnCase cases[] = {
      {"camera, 60 fps", false, 1.0 / 60, 0.6f, 0.4f, 1.0f},
      {"camera, 20 fps", false, 1.0 / 20, 0.6f, 0.4f, 1.0f},
      {"aiming, 60 fps", true, 1.0 / 60, 0.5f, 0.25f, 0.01f},
  };
  build();
  input.axis("Mouse X", 0.5f);
  input.axis("Mouse Y", -0.5f);
  for (const auto& c : cases) {
    targetAnim->setBool("Aim", c.aiming);
    frame(c.dt);  // the new Aim value is read from the next tick on
    const float h = orbit->angleH, v = orbit->angleV;
    frame(c.dt);
    EXPECT_NEAR(orbit->angleH - h, 0.5f * 6 * c.sx, kEps) << c.name;
    EXPECT_NEAR(orbit->angleV - v, -0.5f * 6 * c.sy, kEps) << c.name;
    EXPECT_FLOAT_EQ(camera->nearClipPlane, c.nearClip) << c.name;
  }
}

TEST_F(OrbitCamTest, VerticalAngleKeepsToItsLimits) {
  build();
  record->CamSY = 1;
  input.axis("Mouse Y", 1);
  frames(20);
  EXPECT_FLOAT_EQ(orbit->angleV, 30);
  orbit->SetMaxVerticalAngle(10);
  frame();
  EXPECT_FLOAT_EQ(orbit->angleV, 10);
  input.axis("Mouse Y", -1);
  frames(30);
  EXPECT_FLOAT_EQ(orbit->angleV, -60);
}

TEST_F(OrbitCamTest, AKickSettlesOverTenFramesAtFiftyPerSecond) {
  build();
  orbit->BounceVertical(2);
  for (int i = 0; i < 10; ++i)
    frame(0.02);
  EXPECT_NEAR(orbit->angleV, 2.2f, 1e-4f);
  EXPECT_EQ(orbit->recoilAngle, 0.0f);
  frames(5, 0.02);
  EXPECT_NEAR(orbit->angleV, 2.2f, 1e-4f);

  // At the upper limit the kick lifts the view past it until the next frame's clamp.
  orbit->angleV = 30;
  orbit->BounceVertical(2);
  frame(0.02);
  EXPECT_NEAR(orbit->angleV, 30.4f, 1e-4f);
  frame(0.02);
  EXPECT_NEAR(orbit->angleV, 30 + 0.2f * 1.8f, 1e-4f);
}

struct PullInCase {
  const char* name;
  float hitDistance;  // how far the sphere travels to the wall; < 0: no wall
  float length;       // of the camera offset approached
};

class OrbitCamPullInTest : public OrbitCamTest, public ::testing::WithParamInterface<PullInCase> {};

TEST_P(OrbitCamPullInTest, OffsetApproachesTheHitDistanceLessAMargin) {
  const PullInCase& c = GetParam();
  ground();
  build();
  orbit->camOffset = {0, 0, -2};  // straight back from the pivot at (0, 1, 0)
  orbit->ResetTargetOffsets();
  if (c.hitDistance >= 0) {
    // The sphere (radius 0.2) starts at (0, 1.1, 0) and moves along -z.
    box("Wall", {0, 1, -(c.hitDistance + orbit->collisionRadius) - 0.5f}, {4, 4, 1});
  }
  frames(120);
  EXPECT_NEAR(math::magnitude(orbit->smoothCamOffset), c.length, 2e-3f) << c.name;
  EXPECT_NEAR(orbit->smoothCamOffset.z, -c.length, 2e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Distances, OrbitCamPullInTest,
                         ::testing::Values(PullInCase{"hit at 1", 1.0f, 0.7f},
                                           PullInCase{"hit at 1.5", 1.5f, 1.2f},
                                           PullInCase{"hit at 0.79", 0.79f, 0.5f},
                                           PullInCase{"hit at 0.4", 0.4f, 0.5f},
                                           PullInCase{"no hit", -1, 2.0f}));

TEST_F(OrbitCamTest, PullInLetsGoWhenTheWallIsGone) {
  ground();
  build();
  orbit->camOffset = {0, 0, -2};
  orbit->ResetTargetOffsets();
  BoxCollider& wall = box("Wall", {0, 1, -1.7f}, {4, 4, 1});
  frames(120);
  EXPECT_NEAR(math::magnitude(orbit->smoothCamOffset), 0.7f, 2e-3f);
  world.destroy(wall.object());
  frames(120);
  EXPECT_NEAR(math::magnitude(orbit->smoothCamOffset), 2.0f, 2e-3f);
}

struct WallBehindCase {
  const char* name;
  float heading, angleV;
};

class OrbitCamWallBehindTest : public OrbitCamTest,
                               public ::testing::WithParamInterface<WallBehindCase> {};

// A wide wall whose face stands 1.2 behind the player, across its heading: the camera comes in
// on the line from the pivot to where it wanted to be, stops short of the wall and still looks
// over the player's shoulder, whatever the heading.
TEST_P(OrbitCamWallBehindTest, PulledInCameraStaysBehindThePlayer) {
  const WallBehindCase& c = GetParam();
  ground();
  build({3, 0, -2}, c.heading);
  orbit->angleV = c.angleV;
  const Vec3 player = target->transform().position();
  const Vec3 forward = target->transform().forward();
  const Vec3 face = player - forward * 1.2f;
  BoxCollider& wall = box("Wall", face - forward * 0.5f, {30, 30, 1});
  wall.transform().setRotation(math::lookRotation(forward));
  frames(120);

  const Vec3 pivot = player + math::euler(0, c.heading, 0) * orbit->pivotOffset;
  const Vec3 wanted =
      pivot + math::euler(-c.angleV, c.heading, 0) * orbit->camOffset;  // behind the wall
  const Vec3 u = math::normalized(wanted - pivot);
  // Where the cast sphere (from 0.1 above the pivot) first touches the face.
  const float reach =
      (math::dot(pivot + vec3::up * 0.1f - face, forward) - orbit->collisionRadius) /
      -math::dot(u, forward);
  const Vec3 expected = pivot + u * std::max(reach - 0.3f, 0.5f);
  const Vec3 at = orbit->transform().position();
  EXPECT_LT(math::distance(at, expected), 2e-3f) << c.name;
  EXPECT_LT(math::dot(at - player, forward), 0) << c.name << ": behind the player";
  EXPECT_GT(math::dot(at - face, forward), 0) << c.name << ": on the player's side of the wall";
  EXPECT_GT(math::dot(orbit->transform().forward(), forward), 0.8f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Headings, OrbitCamWallBehindTest,
                         ::testing::Values(WallBehindCase{"heading_90", 90, 0},
                                           WallBehindCase{"heading_180", 180, 0},
                                           WallBehindCase{"heading_250_looking_down", 250, -20},
                                           WallBehindCase{"heading_30_looking_up", 30, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitCamTest, SetAimNudgesTowardAPointBelowTheHead) {
  build({0, 0, 0}, 20);
  frame();
  const Transform& t = orbit->transform();
  const float h = orbit->angleH, v = orbit->angleV;
  // A head whose point 0.3 below lies 2 right and 1 up in the camera's frame.
  orbit->setAim(t.transformPoint({2, 1, 8}) + vec3::up * 0.3f);
  EXPECT_NEAR(orbit->angleH - h, 1.2f, kEps);
  EXPECT_NEAR(orbit->angleV - v, 0.5f, kEps);
}

TEST_F(OrbitCamTest, DirectionLockTurnsWithTheLockedDirection) {
  build();
  record->CamSX = 0;
  orbit->LockOnDirection(vec3::forward);  // the reference
  for (int i = 0; i < 200; ++i) {
    orbit->LockOnDirection(vec3::right);
    frame();
  }
  EXPECT_NEAR(orbit->deltaH, 90, 0.5f);
  EXPECT_NEAR(orbit->angleH, 90, 0.5f);
  const float h = orbit->angleH;
  orbit->UnlockOnDirection();
  frames(5);
  EXPECT_FLOAT_EQ(orbit->angleH, h);
  EXPECT_EQ(orbit->deltaH, 0);
}

TEST_F(OrbitCamTest, HorizontalClampTakesBackTurnsPastTheLimits) {
  build();
  record->CamSX = 1;  // the clamp takes back the unscaled turn
  orbit->ToggleClampHorizontal(-30, 30, vec3::forward);
  input.axis("Mouse X", 1);
  frames(60);
  EXPECT_GT(orbit->angleH, 29.0f);
  EXPECT_LT(orbit->angleH, 30 + 2 * 6.0f);
  input.axis("Mouse X", -1);
  frames(60);
  EXPECT_LT(orbit->angleH, -29.0f);
  EXPECT_GT(orbit->angleH, -30 - 2 * 6.0f);
  orbit->ToggleClampHorizontal(0, 0, vec3::zero);
  frames(10);
  EXPECT_LT(orbit->angleH, -30 - 2 * 6.0f);
}

}  // namespace
}  // namespace zf::test
