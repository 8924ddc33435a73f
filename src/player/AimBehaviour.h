#pragma once
// The player's aiming, as far as the shooting needs it: the aim is up while the aim button is
// held or for 50 physics ticks after the last Shoot() (hip fire), "Aim" follows it, the aiming
// layer (2) and the over-the-shoulder camera offsets follow the aim button, and the crosshair is
// drawn at the centre of the screen. The aiming work (raising and lowering with their waits, the
// override of the locomotion, the body turn and the auto-aim) builds on these fields.
#include <string>

#include "core/engine/Engine.h"
#include "player/GenericBehaviour.h"

namespace zf {

class AimBehaviour : public GenericBehaviour {
  ZF_COMPONENT(AimBehaviour, GenericBehaviour)
 public:
  std::string aimButton = "Aim";
  Asset<Texture> crosshair;  // nothing is drawn without one
  Vec3 aimPivotOffset{0.5f, 1.2f, 0};
  Vec3 aimCamOffset{0, 0.4f, -0.7f};
  int aimBool = 0;  // hash of "Aim"
  bool aim = false;
  bool Shooting = false;  // a shot asked for the aim
  int tm = 0;             // physics ticks the aim stays up after a shot
  bool Aiming = false;    // the aim button is held
  float DotSize = 0.5f;   // crosshair scale against the texture's pixels

  // The shooting calls this on every frame tick its fire button is held.
  void Shoot() {
    Shooting = true;
    tm = 50;
  }

  void onStart() override;
  void onUpdate() override;
  void onFixedUpdate() override;
  void onGui() override;
};

}  // namespace zf
