#pragma once
// The match camera. It orbits the player at a horizontal and a vertical angle that the touch
// camera axes turn (scaled by the player record's sensitivities, per frame tick, not by frame
// time), follows with a pivot offset and a camera offset that approach their targets critically
// damped, pulls in when something stands between pivot and camera, takes a vertical kick from
// each shot and lets it settle, and eases its field of view toward a target. The aiming
// behaviour sets the aiming offsets and nudges the angles (setAim); the behaviour manager sets
// the sprint field of view; cover code locks and clamps the direction (OrbitCameraHooks).
#include "core/kit/OrbitCameraHooks.h"
#include "core/object/Reflection.h"
#include "player/ProbeLayers.h"

namespace zf {

class Camera;
class SavePlayerData;

class ThirdPersonOrbitCam : public Behaviour, public OrbitCameraHooks {
  ZF_COMPONENT(ThirdPersonOrbitCam, Behaviour)
 public:
  // In declaration order.
  Ref<Transform> player;
  Vec3 pivotOffset{0, 1, 0};        // in the player's heading frame
  Vec3 camOffset{0.4f, 0.5f, -2};   // from the pivot, in the aim frame
  float smooth = 10;                // offsets settle in 1 / smooth seconds
  float horizontalAimingSpeed = 6;  // degrees per unit of axis and frame tick
  float verticalAimingSpeed = 6;
  float maxVerticalAngle = 30;
  float minVerticalAngle = -60;
  float collisionRadius = 0.2f;
  int ignoreLayers = kPlayerProbeLayers;  // the layers the collision cast tests
  float angleH = 0;
  float angleV = 0;  // positive looks up
  Ref<Transform> cam;
  Vec3 relCameraPos{0, 0, 0};
  float relCameraPosMag = 0;
  Vec3 smoothPivotOffset{0, 0, 0};
  Vec3 smoothCamOffset{0, 0, 0};
  Vec3 targetPivotOffset{0, 0, 0};
  Vec3 targetCamOffset{0, 0, 0};
  float defaultFOV = 0;
  float targetFOV = 0;
  float targetMaxVerticalAngle = 0;
  float deltaH = 0;
  Vec3 firstDirection{0, 0, 0};
  Vec3 directionToLock{0, 0, 0};
  float recoilAngle = 0;               // vertical kick still to apply
  Vec3 forwardHorizontalRef{0, 0, 0};  // zero: no horizontal clamp
  float leftRelHorizontalAngle = 0;
  float rightRelHorizontalAngle = 0;
  Ref<SavePlayerData> playerData;
  Vec3 velocityPivot{0, 0, 0};
  Vec3 velocityCam{0, 0, 0};
  Ref<Camera> cameraComponent;
  Ref<Camera> camMain;

  void SetTargetOffsets(Vec3 pivot, Vec3 camera);
  void ResetTargetOffsets();
  void SetXCamOffset(float x) { targetCamOffset.x = x; }
  void SetYCamOffset(float y) { targetCamOffset.y = y; }
  void ResetYCamOffset() { targetCamOffset.y = camOffset.y; }
  void SetFOV(float fov) { targetFOV = fov; }
  void ResetFOV() { targetFOV = defaultFOV; }
  void SetMaxVerticalAngle(float a) { targetMaxVerticalAngle = a; }
  void ResetMaxVerticalAngle() { targetMaxVerticalAngle = maxVerticalAngle; }
  void BounceVertical(float degrees) { recoilAngle = degrees; }
  float GetH() const { return angleH; }
  // The auto-aim nudge toward a point (an enemy's head), once per call.
  void setAim(Vec3 pos);

  void LockOnDirection(Vec3 direction) override;
  void UnlockOnDirection() override;
  void ToggleClampHorizontal(float left, float right, Vec3 forward) override;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  Quat headingRotation() const;
  Quat aimRotation() const;
  void updateDeltaH();
  // The camera offset to approach this frame (aim frame): the target, or the target shortened
  // to stop before a collider between the pivot and the camera.
  Vec3 collisionCamOffset(Vec3 playerPosition) const;
};

}  // namespace zf
