/*
 * Turns button edges and shots into a raised or lowered aim, and steers the camera and the body
 * meanwhile. onUpdate() reads the input and starts one of two timed routines; these set `aim` and
 * enter or leave the manager's override list. onFixedUpdate() counts `tm` down, which ends an aim
 * raised by fire. Once the override stands, LocalFixedUpdate() feeds the camera its offsets and
 * the auto-aim point, and LocalLateUpdate() turns the body or the spine after the camera.
 */
#include "player/AimBehaviour.h"

#include <algorithm>
#include <cmath>

#include "core/anim/Animator.h"
#include "core/engine/Engine.h"
#include "core/math/Math.h"
#include "core/math/Trig.h"
#include "hud/PlayCover.h"
#include "player/AimTargets.h"
#include "player/BasicBehaviour.h"
#include "player/ThirdPersonOrbitCam.h"

namespace zf {

ZF_REGISTER(AimBehaviour) {
  r.field("aimButton", &AimBehaviour::aimButton)
      .field("shoulderButton", &AimBehaviour::shoulderButton)
      .field("crosshair", &AimBehaviour::crosshair)
      .field("aimTurnSmoothing", &AimBehaviour::aimTurnSmoothing)
      .field("aimPivotOffset", &AimBehaviour::aimPivotOffset)
      .field("aimCamOffset", &AimBehaviour::aimCamOffset)
      .field("aimBool", &AimBehaviour::aimBool)
      .field("aim", &AimBehaviour::aim)
      .field("cornerBool", &AimBehaviour::cornerBool)
      .field("peekCorner", &AimBehaviour::peekCorner)
      .field("initialRootRotation", &AimBehaviour::initialRootRotation)
      .field("initialHipsRotation", &AimBehaviour::initialHipsRotation)
      .field("initialSpineRotation", &AimBehaviour::initialSpineRotation)
      .field("Shooting", &AimBehaviour::Shooting)
      .field("tm", &AimBehaviour::tm)
      .field("Aiming", &AimBehaviour::Aiming)
      .field("Enemys", &AimBehaviour::Enemys)
      .field("autoAimDistance", &AimBehaviour::autoAimDistance)
      .field("DotSize", &AimBehaviour::DotSize)
      .field("cover", &AimBehaviour::cover)
      .method("Shoot", &AimBehaviour::Shoot);
}

namespace {
constexpr double kCheckWait = 0.05;    // press to the lock and override check
constexpr double kOverrideWait = 0.1;  // raised to overriding
constexpr double kOffsetsWait = 0.3;   // lowered to the camera's offsets going back
constexpr double kRevokeWait = 0.05;   // offsets back to the override ending
constexpr float kWindowBelow = -3;     // the auto-aim window in the camera's frame
constexpr float kWindowAbove = 1;
constexpr float kWindowSide = 3;
constexpr float kTinyLength = 0.00001f;
}  // namespace

// The three rotations are read once here, and LocalLateUpdate() rebuilds the spine's pose from
// them during a peek. A missing animator or bone leaves its field as it was.
void AimBehaviour::onStart() {
  aimBool = Animator::stringToHash("Aim");
  cornerBool = Animator::stringToHash("Corner");
  if (!cover) cover = world().findObjectOfType<PlayCover>();
  Animator* a = behaviourManager ? behaviourManager->GetAnim() : nullptr;
  if (!a) return;
  if (Transform* hips = a->getBoneTransform(HumanBodyBones::Hips)) {
    if (Transform* root = hips->parent()) initialRootRotation = root->localEulerAngles();
    initialHipsRotation = hips->localEulerAngles();
  }
  if (Transform* spine = a->getBoneTransform(HumanBodyBones::Spine))
    initialSpineRotation = spine->localEulerAngles();
}

void AimBehaviour::onUpdate() {
  InputSystem& input = engine().input();
  const bool pressed = input.getButtonDown(aimButton);
  const bool released = input.getButtonUp(aimButton);
  if (pressed) Aiming = true;
  if (released)
    Aiming = false;
  else if (Aiming && Shooting)
    Shooting = false;
  Animator* a = behaviourManager ? behaviourManager->GetAnim() : nullptr;
  if (a) {
    peekCorner = a->getBool(cornerBool);
    // The weight follows the button itself, so an aim raised by fire alone leaves this layer at 0.
    a->setLayerWeight(kAimLayer, input.getButton(aimButton) ? 1.0f : 0.0f);
  }
  // Clearing Shooting here uses up the request: if ToggleAimOn() then declines, only a new press
  // or shot asks again. Holding the button does not, because `pressed` is true just on the press.
  if ((pressed || Shooting) && !aim) {
    Shooting = false;
    startRoutine(ToggleAimOn());
  } else if (aim && (released || tm == 0)) {
    // kReleased is below zero, so the count neither moves on nor matches tm == 0 again, and this
    // branch does not repeat on each frame. A release overrules the shot timer: let go at tm 30,
    // the aim lowers at once. If the timer runs out while the button is held, Aiming keeps the aim
    // up.
    tm = kReleased;
    if (!Aiming) startRoutine(ToggleAimOff());
  }
  canSprint = !aim;
  // Mirrors on every frame tick the button is held, not once per press.
  if (aim && input.getButton(shoulderButton) && !peekCorner) {
    aimCamOffset.x = -aimCamOffset.x;
    aimPivotOffset.x = -aimPivotOffset.x;
  }
  if (a) a->setBool(aimBool, aim);
}

void AimBehaviour::onFixedUpdate() {
  if (tm > 0) --tm;
}

Routine AimBehaviour::ToggleAimOn() {
  co_await seconds(kCheckWait);
  BasicBehaviour* manager = behaviourManager.get();
  if (!manager || manager->GetTempLockStatus(behaviourCode) || manager->IsOverriding(*this))
    co_return;
  aim = true;
  // fabs drops any earlier shoulder swap, so each raise starts from a known side: a pivot x of
  // -0.5 becomes 0.5, or stays -0.5 when peeking with the horizontal axis to the left.
  const float side = peekCorner && manager->GetH() < 0 ? -1.0f : 1.0f;
  aimCamOffset.x = side * std::fabs(aimCamOffset.x);
  aimPivotOffset.x = side * std::fabs(aimPivotOffset.x);
  co_await seconds(kOverrideWait);
  // Looked up again instead of reusing `manager`, since the player may have lost its manager
  // during the wait.
  if (!behaviourManager) co_return;
  if (Animator* a = behaviourManager->GetAnim()) a->setFloat(speedFloat, 0);
  behaviourManager->OverrideWithBehaviour(*this);
}

Routine AimBehaviour::ToggleAimOff() {
  // Must come before the waits. The override still stands for 0.35 s, and LocalFixedUpdate() would
  // otherwise set the aim offsets again right after the reset below.
  aim = false;
  co_await seconds(kOffsetsWait);
  if (ThirdPersonOrbitCam* cam = behaviourManager ? behaviourManager->GetCamScript() : nullptr) {
    cam->ResetTargetOffsets();
    cam->ResetMaxVerticalAngle();
  }
  co_await seconds(kRevokeWait);
  if (behaviourManager) behaviourManager->RevokeOverridingBehaviour(*this);
}

void AimBehaviour::LocalFixedUpdate() {
  ThirdPersonOrbitCam* cam = behaviourManager ? behaviourManager->GetCamScript() : nullptr;
  // Raised by fire alone, the camera keeps its normal offsets.
  if (aim && Aiming && cam) cam->SetTargetOffsets(aimPivotOffset, aimCamOffset);
  // Does not depend on `aim`, so the pull toward a target lasts until the override ends.
  AutoAim();
}

// The window is measured in the camera's frame but the range from the player's body. An enemy 2 to
// the side, 1 below and 5 ahead of the camera is inside; one exactly 3 to the side is not. The
// result points into `enemies`, so the caller must keep that vector alive while using it.
const AimTarget* AimBehaviour::pick(const std::vector<AimTarget>& enemies) const {
  Camera* view = engine().render().mainCamera();
  if (!view) return nullptr;
  const Transform& frame = view->transform();
  const Vec3 from = transform().position();
  // The nearest of all candidates: no table of ten that more enemies would overflow.
  const AimTarget* best = nullptr;
  float bestDistance = math::kInfinity;
  for (const AimTarget& enemy : enemies) {
    const Vec3 at = enemy.enemy->transform().position();
    const Vec3 p = frame.inverseTransformPoint(at);
    if (p.y < kWindowBelow || p.y > kWindowAbove || p.z <= 0 || p.x <= -kWindowSide ||
        p.x >= kWindowSide)
      continue;
    const float d = math::distance(at, from);
    if (d > autoAimDistance || enemy.health < 0) continue;
    if (d < bestDistance) {
      best = &enemy;
      bestDistance = d;
    }
  }
  return best;
}

Component* AimBehaviour::autoAimTarget() const {
  if (!Enemys) return nullptr;
  const auto enemies = aimTargetsUnder(*Enemys);
  const AimTarget* t = pick(enemies);
  return t ? t->enemy : nullptr;
}

void AimBehaviour::AutoAim() {
  ThirdPersonOrbitCam* cam = behaviourManager ? behaviourManager->GetCamScript() : nullptr;
  if (!cam || !Enemys) return;
  const auto enemies = aimTargetsUnder(*Enemys);
  const AimTarget* t = pick(enemies);
  // If the nearest enemy has no head the camera is left alone; the next nearest is not tried, and
  // autoAimTarget() still reports the headless one.
  if (t && t->head) cam->setAim(t->head->position());
}

void AimBehaviour::LocalLateUpdate() {
  BasicBehaviour* manager = behaviourManager.get();
  if (!manager) return;
  Vec3 forward = manager->playerCamera ? manager->playerCamera->forward() : Vec3(0);
  forward.y = 0;
  // A camera looking straight up or down has no flat direction, and normalizing a near-zero vector
  // would give garbage.
  forward = math::magnitude(forward) > kTinyLength ? math::normalized(forward) : Vec3(0);
  const ThirdPersonOrbitCam* cam = manager->GetCamScript();
  const Quat target = math::euler(0, cam ? cam->GetH() : 0, 0);
  const Quat current = transform().rotation();
  // A quaternion and its negative are the same rotation, so the sign is dropped to measure the
  // shorter way round.
  const float dot = std::fabs(glm::dot(current, target));
  // Twice the arc cosine, in degrees: yaws 0 and 90 have a dot of 0.7071, which gives 90. Above
  // 0.999999, about 0.16 degrees apart, the two count as equal.
  const float angle = dot > 0.999999f ? 0 : 2 * math::acos(std::min(dot, 1.0f)) * 57.29578f;
  if (peekCorner) {
    // Holds the direction it took cover in; a zero direction would snap the body to the axes.
    const Vec3 back = -manager->GetLastDirection();
    if (math::magnitude(back) > kTinyLength) transform().setRotation(math::lookRotation(back));
    if (Animator* a = manager->GetAnim())
      if (Transform* spine = a->getBoneTransform(HumanBodyBones::Spine))
        spine->setRotation(target * math::euler(initialRootRotation) *
                           math::euler(initialHipsRotation) * math::euler(initialSpineRotation));
  } else {
    // May store zero, which is why the peek branch checks the length before turning the body.
    manager->SetLastDirection(forward);
    // The fraction grows with the angle, so the turn starts fast and eases out. At 90 degrees,
    // smoothing 0.15 and a 0.02 s frame it is 0.27, a turn of about 24 degrees.
    const float t = angle * aimTurnSmoothing * engine().clock().deltaTime();
    transform().setRotation(math::slerp(current, target, t));
  }
}

void AimBehaviour::onGui() {
  if (!crosshair || (cover && cover->covered())) return;
  const float w = DotSize * static_cast<float>(crosshair->width());
  const float h = DotSize * static_cast<float>(crosshair->height());
  // A texture 64 pixels wide at DotSize 0.5 is drawn 32 wide; on a screen of 1280 it starts at 640
  // - 16 = 624.
  const float x = static_cast<float>(engine().render().screenWidth() / 2) - w * 0.5f;
  const float y = static_cast<float>(engine().render().screenHeight() / 2) - h * 0.5f;
  engine().render().drawTexture(Rect{x, y, w, h}, crosshair);
}

}  // namespace zf
