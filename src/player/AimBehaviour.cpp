#include "player/AimBehaviour.h"

#include "core/anim/Animator.h"
#include "core/engine/Engine.h"
#include "player/BasicBehaviour.h"
#include "player/ThirdPersonOrbitCam.h"

namespace zf {

namespace {
constexpr int kAimLayer = 2;
}  // namespace

ZF_REGISTER(AimBehaviour) {
  r.field("aimButton", &AimBehaviour::aimButton)
      .field("crosshair", &AimBehaviour::crosshair)
      .field("aimPivotOffset", &AimBehaviour::aimPivotOffset)
      .field("aimCamOffset", &AimBehaviour::aimCamOffset)
      .field("aimBool", &AimBehaviour::aimBool)
      .field("aim", &AimBehaviour::aim)
      .field("Shooting", &AimBehaviour::Shooting)
      .field("tm", &AimBehaviour::tm)
      .field("Aiming", &AimBehaviour::Aiming)
      .field("DotSize", &AimBehaviour::DotSize)
      .method("Shoot", &AimBehaviour::Shoot);
}

void AimBehaviour::onStart() {
  aimBool = Animator::stringToHash("Aim");
}

void AimBehaviour::onUpdate() {
  const bool wasAiming = Aiming;
  Aiming = engine().input().getButton(aimButton);
  aim = Aiming || tm > 0;
  Shooting = false;
  canSprint = !aim;
  ThirdPersonOrbitCam* cam = behaviourManager ? behaviourManager->GetCamScript() : nullptr;
  if (cam && Aiming && !wasAiming) cam->SetTargetOffsets(aimPivotOffset, aimCamOffset);
  if (cam && !Aiming && wasAiming) cam->ResetTargetOffsets();
  if (behaviourManager)
    if (Animator* a = behaviourManager->GetAnim()) {
      a->setLayerWeight(kAimLayer, Aiming ? 1.0f : 0.0f);
      a->setBool(aimBool, aim);
    }
}

void AimBehaviour::onFixedUpdate() {
  if (tm > 0) --tm;
}

void AimBehaviour::onGui() {
  if (!crosshair) return;
  const float w = DotSize * static_cast<float>(crosshair->width());
  const float h = DotSize * static_cast<float>(crosshair->height());
  const float x = static_cast<float>(engine().render().screenWidth() / 2) - w * 0.5f;
  const float y = static_cast<float>(engine().render().screenHeight() / 2) - h * 0.5f;
  engine().render().drawTexture(Rect{x, y, w, h}, crosshair);
}

}  // namespace zf
