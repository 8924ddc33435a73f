#pragma once
// Turning the orbit camera with the camera axes, as a thumb on the look pad does: each frame the
// axes turn it by at most their speed times the player's sensitivity (the aiming ones while the
// player aims), so a turn is asked as a share of that.
#include "core/engine/Engine.h"

namespace zf {
class ThirdPersonOrbitCam;
}

namespace zf::bot {

class Controls;

// Heading (degrees about up, 0 along +z) and elevation (degrees, positive up) of a direction.
struct Bearing {
  float yaw = 0;
  float pitch = 0;
};
Bearing bearingOf(Vec3 direction);

// Sets "Mouse X" and "Mouse Y" to turn the camera toward `want` this frame; `aiming` picks the
// sensitivities. Answers how far off the camera still is (the larger of the two angles).
float turnCamera(Controls& controls, const ThirdPersonOrbitCam& cam, Bearing want, bool aiming);

}  // namespace zf::bot
