/*
 * Places the camera each frame from two angles and two offsets: the pivot offset is turned by the
 * heading alone and added to the player's position, and the camera offset is turned by the full
 * aim. Callers steer it through target offsets, a direction lock, limits and recoil, which
 * onUpdate applies in a fixed order. The angles are settled first, then the camera offset is
 * pulled in before colliders and eased, and the transform is written near the end. A zero vector
 * marks the lock or the horizontal clamp as off.
 */
#include "player/ThirdPersonOrbitCam.h"

#include <algorithm>

#include "core/anim/Animator.h"
#include "core/engine/Engine.h"
#include "core/math/Math.h"
#include "record/SavePlayerData.h"

namespace zf {

namespace {
constexpr int kAim = Animator::stringToHash("Aim");
constexpr float kTinyLength = 0.00001f;

// The cap bounds one frame's turn: however fast the mouse moves, the heading changes by at most
// horizontalAimingSpeed times the sensitivity.
float cameraAxis(const InputSystem& input, const char* name) {
  return math::clamp(input.getAxis(name), -1.0f, 1.0f);
}

bool isZero(Vec3 v) {
  return v == vec3::zero;
}
}  // namespace

Quat ThirdPersonOrbitCam::headingRotation() const {
  return math::euler(0, angleH, 0);
}

// angleV grows upwards, as setAim shows by adding to it for a point above, hence the minus sign on
// the pitch.
Quat ThirdPersonOrbitCam::aimRotation() const {
  return math::euler(-angleV, angleH, 0);
}

void ThirdPersonOrbitCam::SetTargetOffsets(Vec3 pivot, Vec3 camera) {
  targetPivotOffset = pivot;
  targetCamOffset = camera;
}

void ThirdPersonOrbitCam::ResetTargetOffsets() {
  targetPivotOffset = pivotOffset;
  targetCamOffset = camOffset;
}

// Nudges the view towards a point rather than turning right onto it. The point, lowered by 0.3, is
// taken in camera space: one 2 to the right and 1 up adds 1.2 to angleH and 0.5 to angleV,
// whatever its depth.
void ThirdPersonOrbitCam::setAim(Vec3 pos) {
  const Vec3 q = transform().inverseTransformPoint(pos - vec3::up * 0.3f);
  angleH += 0.6f * q.x;
  angleV += 0.5f * q.y;
}

// Each call moves directionToLock part of the way, so the view turns gradually while the calls go
// on. The first flat direction is kept as the reference for the turn and, being non-zero, switches
// on the lock step in onUpdate.
void ThirdPersonOrbitCam::LockOnDirection(Vec3 direction) {
  if (isZero(firstDirection)) firstDirection = Vec3(direction.x, 0, direction.z);
  const float t = math::clamp01(smooth * 0.15f * engine().clock().deltaTime());
  directionToLock = directionToLock + (direction - directionToLock) * t;
}

void ThirdPersonOrbitCam::UnlockOnDirection() {
  // Cleared without taking it out of angleH, so the view stays where the lock left it.
  deltaH = 0;
  firstDirection = vec3::zero;
  directionToLock = vec3::zero;
}

void ThirdPersonOrbitCam::ToggleClampHorizontal(float left, float right, Vec3 forward) {
  leftRelHorizontalAngle = left;
  rightRelHorizontalAngle = right;
  forwardHorizontalRef = forward;
}

void ThirdPersonOrbitCam::updateDeltaH() {
  directionToLock.y = 0;
  // The angle has no sign, so the vertical part of the cross product supplies it: from (0,0,1) to
  // (1,0,0) that is 1 and deltaH is 90; to (-1,0,0) it is -1 and deltaH is -90.
  deltaH = math::angle(firstDirection, directionToLock);
  if (firstDirection.z * directionToLock.x - firstDirection.x * directionToLock.z < 0)
    deltaH = -deltaH;
}

void ThirdPersonOrbitCam::onCreate() {
  if (Camera* main = engine().render().mainCamera()) main->nearClipPlane = 1.0f;
  cam = &transform();
  cameraComponent = getComponent<Camera>();

  const Vec3 playerPosition = player ? player->position() : vec3::zero;
  const float heading = player ? player->eulerAngles().y : 0.0f;
  const Quat r = math::euler(0, heading, 0);
  transform().setPosition(playerPosition + r * pivotOffset + r * camOffset);
  transform().setRotation(r);

  relCameraPos = transform().position() - playerPosition;
  relCameraPosMag = math::magnitude(relCameraPos) - 0.5f;

  // The eased offsets begin at their rest values and angleH at the player's heading, so the camera
  // does not swing in from zero.
  smoothPivotOffset = pivotOffset;
  smoothCamOffset = camOffset;
  defaultFOV = cameraComponent ? cameraComponent->fieldOfView : 60.0f;
  targetFOV = defaultFOV;
  angleH = heading;

  ResetTargetOffsets();
  ResetFOV();
  ResetMaxVerticalAngle();

  if (!playerData) playerData = world().findObjectOfType<SavePlayerData>();
}

void ThirdPersonOrbitCam::onStart() {
  if (!playerData) {
    // A second search, for an object that did not exist yet at onCreate. Without one both
    // sensitivities stay 1.
    playerData = world().findObjectOfType<SavePlayerData>();
    if (!playerData) Log::warning("SavePlayerData not found. Using default sensitivity.");
  }
  camMain = engine().render().mainCamera();
}

Vec3 ThirdPersonOrbitCam::collisionCamOffset(Vec3 playerPosition) const {
  // Tests the target offsets, not the eased ones: the cast covers where the camera is heading, and
  // onUpdate eases towards the result.
  const Vec3 base = playerPosition + headingRotation() * targetPivotOffset;
  const Vec3 wanted = base + aimRotation() * targetCamOffset;
  const Vec3 d = wanted - base;
  const float length = math::magnitude(d);
  const Vec3 u = length > kTinyLength ? d / length : vec3::zero;
  RaycastHit hit;
  // Example: wanted 3 from the pivot and hit at 2, the offset is scaled by 1.7 / 3; a hit at 0.6
  // is held at 0.5, not 0.3. ignoreLayers goes in as the cast's layer mask, so the layers set in
  // it are those that stop the camera.
  if (length > kTinyLength &&
      engine().physics().sphereCast(base + vec3::up * 0.1f, collisionRadius, u, hit, length,
                                    ignoreLayers, QueryTriggerInteraction::Ignore)) {
    // Shortened along itself: the offset stays in the aim frame that the placement turns it by,
    // so the camera comes in on the line from the pivot to where it wanted to be.
    return targetCamOffset * (std::max(hit.distance - 0.3f, 0.5f) / length);
  }
  return targetCamOffset;
}

void ThirdPersonOrbitCam::onUpdate() {
  const float dt = engine().clock().deltaTime();
  const Vec3 playerPosition = player ? player->position() : vec3::zero;

  // 1. input: the aiming sensitivities while the player aims
  const Animator* anim = player ? player->object().getComponent<Animator>() : nullptr;
  const bool aiming = anim && anim->getBool(kAim);
  float sx = 1, sy = 1;
  // A near plane at 1 would cut away whatever is within a unit of the camera, which matters when
  // aiming brings it close to the body.
  if (camMain) camMain->nearClipPlane = aiming ? 0.01f : 1.0f;
  if (playerData) {
    sx = aiming ? playerData->AimSX : playerData->CamSX;
    sy = aiming ? playerData->AimSY : playerData->CamSY;
  }
  angleH += cameraAxis(engine().input(), "Mouse X") * horizontalAimingSpeed * sx;
  angleV += cameraAxis(engine().input(), "Mouse Y") * verticalAimingSpeed * sy;

  // 2. vertical limits
  angleV = math::clamp(angleV, minVerticalAngle, targetMaxVerticalAngle);

  // 3. recoil: a share of the kick still to apply
  const float t = math::clamp01(10 * dt);
  // Comes after the limits, so a kick can pass them until the next frame's clamp. With dt 0.02 and
  // recoilAngle 5, angleV gains 1 and step 10 leaves 4.8.
  angleV += t * math::deltaAngle(angleV, angleV + recoilAngle);

  // 4. direction lock
  if (!isZero(firstDirection)) {
    // Last frame's lock turn comes out before the new one goes in: a change from 10 to 12 turns
    // the heading by 2, and the player's own turning is kept.
    angleH -= deltaH;
    updateDeltaH();
    angleH += deltaH;
  }

  // 5. horizontal clamp: take this frame's turn back when it leaves the allowed range
  if (!isZero(forwardHorizontalRef)) {
    Vec3 f = transform().forward();
    f.y = 0;
    float a = math::angle(f, forwardHorizontalRef);
    // Positive when the view has turned left of the reference. With limits -60 and 60, a view 70
    // to the right gives -70, so a further right turn (m > 0) is countered while turning back is
    // free.
    if (math::dot(math::cross(f, forwardHorizontalRef), vec3::up) < 0) a = -a;
    const float m = cameraAxis(engine().input(), "Mouse X") * horizontalAimingSpeed;
    if ((a < leftRelHorizontalAngle && m > 0) || (m < 0 && a > rightRelHorizontalAngle))
      angleH -= m;
  }

  // 6. field of view
  if (cameraComponent)
    cameraComponent->fieldOfView +=
        (targetFOV - cameraComponent->fieldOfView) * math::clamp01(5 * dt);

  // 7. and 8. follow, pulled in before colliders
  const Vec3 camTarget = collisionCamOffset(playerPosition);
  // smooth must not be 0; a larger value makes the offsets follow faster.
  const float smoothTime = 1.0f / smooth;
  // smoothDamp carries its speed from frame to frame in the velocity argument, so the two offsets
  // each need their own.
  smoothPivotOffset =
      math::smoothDamp(smoothPivotOffset, targetPivotOffset, velocityPivot, smoothTime, dt);
  smoothCamOffset = math::smoothDamp(smoothCamOffset, camTarget, velocityCam, smoothTime, dt);

  // 9. placement
  const Quat aim = aimRotation();
  // The player's position goes in without easing: the camera keeps up with the body, and just the
  // offsets lag.
  transform().setPosition(playerPosition + headingRotation() * smoothPivotOffset +
                          aim * smoothCamOffset);
  transform().setRotation(aim);

  // 10. the kick settles
  if (std::abs(recoilAngle) > 0.01f) recoilAngle = math::moveTowards(recoilAngle, 0, 10 * dt);
}

// Velocities and eased offsets are registered beside the settings, so a field added to the easing
// state has its place in this list too.
ZF_REGISTER(ThirdPersonOrbitCam) {
  r.field("player", &ThirdPersonOrbitCam::player)
      .field("pivotOffset", &ThirdPersonOrbitCam::pivotOffset)
      .field("camOffset", &ThirdPersonOrbitCam::camOffset)
      .field("smooth", &ThirdPersonOrbitCam::smooth)
      .field("horizontalAimingSpeed", &ThirdPersonOrbitCam::horizontalAimingSpeed)
      .field("verticalAimingSpeed", &ThirdPersonOrbitCam::verticalAimingSpeed)
      .field("maxVerticalAngle", &ThirdPersonOrbitCam::maxVerticalAngle)
      .field("minVerticalAngle", &ThirdPersonOrbitCam::minVerticalAngle)
      .field("collisionRadius", &ThirdPersonOrbitCam::collisionRadius)
      .field("ignoreLayers", &ThirdPersonOrbitCam::ignoreLayers)
      .field("angleH", &ThirdPersonOrbitCam::angleH)
      .field("angleV", &ThirdPersonOrbitCam::angleV)
      .field("relCameraPos", &ThirdPersonOrbitCam::relCameraPos)
      .field("relCameraPosMag", &ThirdPersonOrbitCam::relCameraPosMag)
      .field("smoothPivotOffset", &ThirdPersonOrbitCam::smoothPivotOffset)
      .field("smoothCamOffset", &ThirdPersonOrbitCam::smoothCamOffset)
      .field("targetPivotOffset", &ThirdPersonOrbitCam::targetPivotOffset)
      .field("targetCamOffset", &ThirdPersonOrbitCam::targetCamOffset)
      .field("defaultFOV", &ThirdPersonOrbitCam::defaultFOV)
      .field("targetFOV", &ThirdPersonOrbitCam::targetFOV)
      .field("targetMaxVerticalAngle", &ThirdPersonOrbitCam::targetMaxVerticalAngle)
      .field("deltaH", &ThirdPersonOrbitCam::deltaH)
      .field("firstDirection", &ThirdPersonOrbitCam::firstDirection)
      .field("directionToLock", &ThirdPersonOrbitCam::directionToLock)
      .field("recoilAngle", &ThirdPersonOrbitCam::recoilAngle)
      .field("forwardHorizontalRef", &ThirdPersonOrbitCam::forwardHorizontalRef)
      .field("leftRelHorizontalAngle", &ThirdPersonOrbitCam::leftRelHorizontalAngle)
      .field("rightRelHorizontalAngle", &ThirdPersonOrbitCam::rightRelHorizontalAngle)
      .field("playerData", &ThirdPersonOrbitCam::playerData)
      .field("velocityPivot", &ThirdPersonOrbitCam::velocityPivot)
      .field("velocityCam", &ThirdPersonOrbitCam::velocityCam)
      .method("ResetTargetOffsets", &ThirdPersonOrbitCam::ResetTargetOffsets)
      .method("SetXCamOffset", &ThirdPersonOrbitCam::SetXCamOffset)
      .method("SetYCamOffset", &ThirdPersonOrbitCam::SetYCamOffset)
      .method("ResetYCamOffset", &ThirdPersonOrbitCam::ResetYCamOffset)
      .method("SetFOV", &ThirdPersonOrbitCam::SetFOV)
      .method("ResetFOV", &ThirdPersonOrbitCam::ResetFOV)
      .method("SetMaxVerticalAngle", &ThirdPersonOrbitCam::SetMaxVerticalAngle)
      .method("ResetMaxVerticalAngle", &ThirdPersonOrbitCam::ResetMaxVerticalAngle)
      .method("BounceVertical", &ThirdPersonOrbitCam::BounceVertical)
      .method("UnlockOnDirection", &ThirdPersonOrbitCam::UnlockOnDirection)
      .method("GetH", &ThirdPersonOrbitCam::GetH);
}

}  // namespace zf
