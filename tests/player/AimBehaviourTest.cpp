// The aiming: raising and lowering with their waits and the override of the locomotion, hip fire
// held up by the shot counter, a re-press refused while the lowering still overrides, the
// shoulder mirror, the over-the-shoulder camera, the body turn, the auto-aim window and its pick,
// and the crosshair at the screen's centre.
#include <gtest/gtest.h>

#include <functional>

#include "ai/AIController.h"
#include "core/math/Math.h"
#include "core/render/Camera.h"
#include "core/render/RenderSystem.h"
#include "hud/PlayCover.h"
#include "player/ThirdPersonOrbitCam.h"
#include "support/game/ArsenalWorld.h"

namespace zf::test {
namespace {

constexpr float kEps = 1e-4f;

class AimBehaviourTest : public ArsenalWorld {
 protected:
  AimBehaviour* aim = nullptr;
  ThirdPersonOrbitCam* orbit = nullptr;
  SceneObject* camera = nullptr;
  SceneObject* enemies = nullptr;
  RenderSystem render;

  void SetUp() override {
    engine.setRender(render);
    rig = makePlayer({0, 0, 0});
    world.hold();
    camera = &world.createObject("Main Camera");
    camera->tag = "MainCamera";
    camera->addComponent<Camera>();
    orbit = &camera->addComponent<ThirdPersonOrbitCam>();
    orbit->player = &rig.object->transform();
    enemies = &world.createObject("Enemies");
    aim = &rig.object->addComponent<AimBehaviour>();
    aim->Enemys = enemies;
    aim->crosshair = Asset<Texture>("crosshair", engine.assets());
    world.release();
    // The behaviour manager turns the body with this camera and hands it to the aim.
    rig.manager->playerCamera = &camera->transform();
    rig.manager->camScript = orbit;
    step(5);
  }

  bool overriding() const { return rig.manager->IsOverriding(*aim); }

  // Steps until `done` holds (at most 2 s); the game time that took.
  float secondsUntil(const std::function<bool()>& done) {
    const float start = world.clock().time();
    for (int i = 0; i < 100 && !done(); ++i)
      step();
    EXPECT_TRUE(done());
    return world.clock().time() - start;
  }

  // Raises the aim with the button held and waits for the override.
  void raise() {
    input.hold("Aim");
    secondsUntil([this] { return overriding(); });
  }

  AIController& enemy(Vec3 at, float health = 100, const std::string& name = "Enemy") {
    world.hold();
    SceneObject& o = world.createObject(name, &enemies->transform());
    o.transform().setPosition(at);
    auto& ai = o.addComponent<AIController>();
    ai.HEALTH = health;
    SceneObject& head = world.createObject("Head", &o.transform());
    head.transform().setLocalPosition({0, 1.7f, 0});
    ai.head = &head.transform();
    world.release();
    return ai;
  }

  // The camera and the player at the origin, the camera looking along +z (or turned by `yaw`).
  void placeForAutoAim(float yaw = 0) {
    orbit->setEnabled(false);  // it would follow the player
    rig.body->setIsKinematic(true);
    rig.object->transform().setPosition({0, 0, 0});
    camera->transform().setPosition({0, 0, 0});
    camera->transform().setRotation(math::euler(0, yaw, 0));
  }
};

TEST_F(AimBehaviourTest, TheAimGoesUpAndDownThroughItsStatesAfterTheirWaits) {
  EXPECT_EQ(aim->aimBool, Animator::stringToHash("Aim"));
  EXPECT_EQ(aim->cornerBool, Animator::stringToHash("Corner"));
  EXPECT_FALSE(aim->aim);
  input.hold("Aim");
  step();  // the press: raising
  EXPECT_TRUE(aim->Aiming);
  EXPECT_FALSE(aim->aim);
  EXPECT_FLOAT_EQ(rig.anim->getLayerWeight(AimBehaviour::kAimLayer), 1);
  const float toUp = secondsUntil([this] { return aim->aim; });
  EXPECT_GE(toUp, 0.05f - kEps);
  EXPECT_LT(toUp, 0.07f + kEps);
  EXPECT_FALSE(overriding());
  step();
  EXPECT_FALSE(aim->AllowSprint());  // the frame tick already treats the aim as up
  EXPECT_TRUE(rig.anim->getBool("Aim"));
  const float toOverride = secondsUntil([this] { return overriding(); });
  EXPECT_GE(toOverride + 0.02f, 0.1f - kEps);
  EXPECT_LT(toOverride + 0.02f, 0.12f + kEps);
  EXPECT_FLOAT_EQ(rig.anim->getFloat("Speed"), 0);
  step();
  EXPECT_EQ(orbit->targetPivotOffset, aim->aimPivotOffset);  // over the shoulder
  EXPECT_EQ(orbit->targetCamOffset, aim->aimCamOffset);

  input.release("Aim");
  step();  // lowering: down at once, still overriding
  EXPECT_FALSE(aim->Aiming);
  EXPECT_FALSE(aim->aim);
  EXPECT_EQ(aim->tm, AimBehaviour::kReleased);
  EXPECT_TRUE(overriding());
  EXPECT_FLOAT_EQ(rig.anim->getLayerWeight(AimBehaviour::kAimLayer), 0);
  const float toOffsets =
      secondsUntil([this] { return orbit->targetCamOffset == orbit->camOffset; });
  EXPECT_GE(toOffsets, 0.3f - kEps);
  EXPECT_LT(toOffsets, 0.32f + kEps);
  EXPECT_EQ(orbit->targetPivotOffset, orbit->pivotOffset);
  EXPECT_TRUE(overriding());
  const float toDown = secondsUntil([this] { return !overriding(); });
  EXPECT_GE(toDown, 0.05f - kEps);
  EXPECT_LT(toDown, 0.07f + kEps);
  EXPECT_TRUE(aim->AllowSprint());
}

TEST_F(AimBehaviourTest, ARaiseIsRefusedWhileAnotherBehaviourHoldsTheLock) {
  rig.manager->LockTempBehaviour(12345);
  input.press("Aim");
  step(10);
  EXPECT_FALSE(aim->aim);
  EXPECT_FALSE(overriding());
  rig.manager->UnlockTempBehaviour(12345);
  rig.manager->LockTempBehaviour(aim->GetBehaviourCode());  // its own lock does not stop it
  input.press("Aim");
  step(10);
  EXPECT_TRUE(overriding());
}

TEST_F(AimBehaviourTest, HipFireRaisesTheAimAndDropsIt50PhysicsTicksAfterTheLastShot) {
  for (int i = 0; i < 20; ++i) {  // fire held for 20 frames
    aim->Shoot();
    step();
  }
  EXPECT_TRUE(aim->aim);
  EXPECT_TRUE(overriding());
  EXPECT_FALSE(aim->Aiming);
  EXPECT_EQ(orbit->targetCamOffset, orbit->camOffset);  // fire alone keeps the camera's offsets
  aim->Shoot();                                         // the last shot
  int ticks = 0;
  for (; ticks < 80 && aim->aim; ++ticks)
    step();              // one physics tick a frame
  EXPECT_EQ(ticks, 50);  // the frame tick after the 50th physics tick lowers it
  EXPECT_EQ(aim->tm, AimBehaviour::kReleased);
  step(20);
  EXPECT_FALSE(overriding());
  // tm stays at the released mark
  step(5);
  EXPECT_EQ(aim->tm, AimBehaviour::kReleased);
}

TEST_F(AimBehaviourTest, TheHeldAimButtonKeepsTheAimUpWhenTheShotCounterRunsOut) {
  raise();
  aim->Shoot();
  step(70);
  EXPECT_TRUE(aim->aim);
  EXPECT_EQ(aim->tm, AimBehaviour::kReleased);
  EXPECT_TRUE(overriding());
}

TEST_F(AimBehaviourTest, RePressingWithinTheLoweringIsRefusedAndLeavesTheAimDown) {
  raise();
  input.release("Aim");
  step(10);  // 0.2 s into the lowering
  input.hold("Aim");
  step(10);
  EXPECT_FALSE(aim->aim);
  step(30);  // the lowering is done; the held button raises nothing by itself
  EXPECT_FALSE(aim->aim);
  EXPECT_FALSE(overriding());
  input.release("Aim");
  step();
  input.hold("Aim");  // a fresh press works
  step(10);
  EXPECT_TRUE(aim->aim);
}

TEST_F(AimBehaviourTest, ATapRaisesTheAimWhichStaysUntilTheNextRelease) {
  raise();  // leaves tm at the released mark
  input.release("Aim");
  step(30);
  ASSERT_FALSE(overriding());
  input.press("Aim");  // down in one frame, up in the next
  step(10);
  EXPECT_TRUE(aim->aim);  // the release edge came before the aim was up
  step(60);
  EXPECT_TRUE(aim->aim);
  input.press("Aim");
  step(2);
  EXPECT_FALSE(aim->aim);
}

TEST_F(AimBehaviourTest, TheShoulderButtonMirrorsOnEveryHeldFrameUnlessPeeking) {
  raise();
  const Vec3 pivot = aim->aimPivotOffset, cam = aim->aimCamOffset;
  ASSERT_GT(pivot.x, 0);
  for (int held : {1, 2, 3, 4}) {
    input.hold("Aim Shoulder");
    step(held);
    input.release("Aim Shoulder");
    step();
    const float sign = held % 2 == 0 ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(aim->aimPivotOffset.x, sign * pivot.x) << held;
    EXPECT_FLOAT_EQ(aim->aimCamOffset.x, sign * cam.x) << held;
    aim->aimPivotOffset = pivot;
    aim->aimCamOffset = cam;
  }
  rig.anim->setBool("Corner", true);
  input.hold("Aim Shoulder");
  step(3);
  EXPECT_EQ(aim->aimPivotOffset, pivot);
}

TEST_F(AimBehaviourTest, PeekingTheSideFollowsTheHorizontalAxisWhenTheAimIsRaised) {
  rig.anim->setBool("Corner", true);
  input.axis("Horizontal", -1);
  raise();
  EXPECT_TRUE(aim->peekCorner);
  EXPECT_FLOAT_EQ(aim->aimPivotOffset.x, -0.5f);
  input.release("Aim");
  step(30);
  input.axis("Horizontal", 1);
  raise();
  EXPECT_FLOAT_EQ(aim->aimPivotOffset.x, 0.5f);
  rig.anim->setBool("Corner", false);
  input.release("Aim");
  step(30);
  input.axis("Horizontal", -1);
  raise();
  EXPECT_FLOAT_EQ(aim->aimPivotOffset.x, 0.5f);  // not peeking: always the right shoulder
}

TEST_F(AimBehaviourTest, WhileOverridingTheBodyTurnsTowardTheCameraHeading) {
  raise();
  step(30);
  orbit->angleH = 90;
  const float before = math::angle(rig.object->transform().rotation(), math::euler(0, 90, 0));
  ASSERT_GT(before, 80);
  step();
  const float after = math::angle(rig.object->transform().rotation(), math::euler(0, 90, 0));
  // by the fraction angle x 0.15 x frame time
  EXPECT_NEAR(after, before * (1 - before * 0.15f * 0.02f), 0.5f);
  const Vec3 last = rig.manager->GetLastDirection();
  EXPECT_NEAR(last.y, 0, kEps);
  EXPECT_NEAR(math::magnitude(last), 1, kEps);
}

struct WindowCase {
  const char* what;
  Vec3 at;  // in the camera's frame (the camera and the player at the origin)
  float health;
  bool targeted;
};

TEST_F(AimBehaviourTest, TheAutoAimWindowAndItsBoundaries) {
  const WindowCase cases[] = {
      {"straight ahead", {0, 0, 10}, 100, true}, {"exactly 30 away", {0, 0, 30}, 100, true},
      {"beyond 30", {0, 0, 30.01f}, 100, false}, {"x at 3", {3, 0, 10}, 100, false},
      {"x at -3", {-3, 0, 10}, 100, false},      {"x just inside 3", {2.99f, 0, 10}, 100, true},
      {"y at -3", {0, -3, 10}, 100, true},       {"y at 1", {0, 1, 10}, 100, true},
      {"y above 1", {0, 1.01f, 10}, 100, false}, {"y below -3", {0, -3.01f, 10}, 100, false},
      {"z at 0", {1, 0, 0}, 100, false},         {"behind", {0, 0, -10}, 100, false},
      {"health exactly 0", {0, 0, 10}, 0, true}, {"health below 0", {0, 0, 10}, -0.01f, false},
  };
  placeForAutoAim();
  for (const auto& c : cases) {
    AIController& e = enemy(c.at, c.health);
    EXPECT_EQ(aim->autoAimTarget() == &e, c.targeted) << c.what;
    world.destroyNow(e.object());
  }
  // The window is the camera's: turned to +x, an enemy ahead on +z is out.
  placeForAutoAim(90);
  AIController& side = enemy({10, 0, 0});
  enemy({0, 0, 5});
  EXPECT_EQ(aim->autoAimTarget(), &side);
}

TEST_F(AimBehaviourTest, TheNearestCandidateWinsTiesGoToTheEarlierAndTenAreNoLimit) {
  placeForAutoAim();
  for (bool leftFirst : {true, false}) {
    AIController* first = &enemy({leftFirst ? -1.0f : 1.0f, 0, 10});
    AIController* second = &enemy({leftFirst ? 1.0f : -1.0f, 0, 10});
    EXPECT_EQ(aim->autoAimTarget(), first) << leftFirst;
    world.destroyNow(first->object());
    world.destroyNow(second->object());
  }
  // Twelve candidates, nearest last.
  AIController* nearest = nullptr;
  for (int i = 0; i < 12; ++i)
    nearest = &enemy({0, 0, 20.0f - static_cast<float>(i)});
  EXPECT_EQ(aim->autoAimTarget(), nearest);
  // Nested below the container, and inactive ones left out.
  world.hold();
  SceneObject& squad = world.createObject("Squad", &enemies->transform());
  world.release();
  AIController& inner = enemy({0, 0, 2});
  inner.transform().setParent(&squad.transform());
  EXPECT_EQ(aim->autoAimTarget(), &inner);
  squad.setActive(false);
  EXPECT_EQ(aim->autoAimTarget(), nearest);
}

TEST_F(AimBehaviourTest, WhileAimingTheCameraIsNudgedTowardTheTargetsHead) {
  AIController& e = enemy({2.5f, 0, 15});
  raise();
  const float startH = orbit->angleH;
  step(20);
  EXPECT_GT(orbit->angleH, startH + 1);  // turned toward the enemy on the right
  const Vec3 local = camera->transform().inverseTransformPoint(e.head->position());
  EXPECT_LT(std::fabs(local.x), 0.5f);
  // Without the aim nothing pulls.
  input.release("Aim");
  step(40);
  const float h = orbit->angleH;
  step(10);
  EXPECT_NEAR(orbit->angleH, h, kEps);
}

TEST_F(AimBehaviourTest, TheCrosshairIsDrawnAtTheIntegerHalvedCentreScaledByDotSize) {
  engine.render().setScreenSize(1281, 721);
  step();
  ASSERT_FALSE(engine.render().guiDraws().empty());
  const Rect r = engine.render().guiDraws().back().rect;
  const float w = 0.5f * static_cast<float>(aim->crosshair->width());
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.x, 640 - w * 0.5f);
  EXPECT_FLOAT_EQ(r.y, 360 - 0.5f * static_cast<float>(aim->crosshair->height()) * 0.5f);
  aim->crosshair = {};
  step();
  EXPECT_TRUE(engine.render().guiDraws().empty());
}

TEST_F(AimBehaviourTest, NoCrosshairWhileAPanelCoversTheMatch) {
  SceneObject& panel = world.createObject("PausePanel");
  panel.setActive(false);
  auto& cover = world.createObject("MatchHUD").addComponent<PlayCover>();
  cover.covers = {&panel};
  aim->cover = &cover;
  step();
  EXPECT_FALSE(engine.render().guiDraws().empty());
  panel.setActive(true);
  step();
  EXPECT_TRUE(engine.render().guiDraws().empty());
  panel.setActive(false);
  step();
  EXPECT_FALSE(engine.render().guiDraws().empty());
}

}  // namespace
}  // namespace zf::test
