#include "bot/Look.h"

#include <algorithm>
#include <cmath>

#include "bot/Controls.h"
#include "core/math/Math.h"
#include "core/math/Trig.h"
#include "player/ThirdPersonOrbitCam.h"
#include "record/SavePlayerData.h"

namespace zf::bot {

namespace {
constexpr float kDegrees = 57.29578f;
// A share of the error each frame: the whole of it would overshoot with the frame's own nudges
// (the auto-aim, the recoil).
constexpr float kGain = 0.7f;
}  // namespace

Bearing bearingOf(Vec3 d) {
  Bearing b;
  b.yaw = math::atan2(d.x, d.z) * kDegrees;
  b.pitch = math::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees;
  return b;
}

float turnCamera(Controls& controls, const ThirdPersonOrbitCam& cam, Bearing want, bool aiming) {
  float sx = 1, sy = 1;
  if (const SavePlayerData* p = cam.playerData.get()) {
    sx = aiming ? p->AimSX : p->CamSX;
    sy = aiming ? p->AimSY : p->CamSY;
  }
  const float dh = math::deltaAngle(cam.angleH, want.yaw);
  const float pitch = std::clamp(want.pitch, cam.minVerticalAngle, cam.targetMaxVerticalAngle);
  const float dv = pitch - cam.angleV;
  const float perH = cam.horizontalAimingSpeed * sx;
  const float perV = cam.verticalAimingSpeed * sy;
  controls.axis("Mouse X", perH > 0 ? kGain * dh / perH : 0);
  controls.axis("Mouse Y", perV > 0 ? kGain * dv / perV : 0);
  return std::max(std::abs(dh), std::abs(dv));
}

}  // namespace zf::bot
