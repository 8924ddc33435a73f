#pragma once
// The player's aiming mode. Pressing the aim button, or firing (Shoot), raises the aim: after
// 0.05 s it is up unless another behaviour holds the manager's lock or the aim still overrides
// (a lowering not yet done), and 0.1 s later it overrides the locomotion, so the behaviour
// manager hands it the physics and late steps. Released, it lowers: at once `aim` is false, the
// camera offsets go back after 0.3 s and the override ends 0.05 s after that. Fire alone keeps
// the aim up until 50 physics ticks after the last shot; the held aim button keeps it up anyway.
//
// While overriding, the held aim button puts the orbit camera over the shoulder, the body turns
// with the camera (or, peeking round a corner from cover, holds the cover direction with the
// spine turned), and the auto-aim pulls the camera toward the head of the nearest living enemy
// in a window ahead of the camera. The crosshair is drawn at the screen's centre all the time the
// match is in view: not while a panel covers it (`cover`, the level's).
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "player/GenericBehaviour.h"

namespace zf {

struct AimTarget;
class PlayCover;

class AimBehaviour : public GenericBehaviour {
  ZF_COMPONENT(AimBehaviour, GenericBehaviour)
 public:
  static constexpr int kAimLayer = 2;
  static constexpr int kHoldTicks = 50;  // physics ticks the aim stays up after a shot
  static constexpr int kReleased = -10;  // `tm` once the aim dropped with nothing pending

  // In declaration order.
  std::string aimButton = "Aim";
  std::string shoulderButton = "Aim Shoulder";
  Asset<Texture> crosshair;  // nothing is drawn without one
  float aimTurnSmoothing = 0.15f;
  Vec3 aimPivotOffset{0.5f, 1.2f, 0};
  Vec3 aimCamOffset{0, 0.4f, -0.7f};
  int aimBool = 0;  // hash of "Aim"
  bool aim = false;
  int cornerBool = 0;  // hash of "Corner"
  bool peekCorner = false;
  Vec3 initialRootRotation{0, 0, 0};  // local Euler angles of the hips' parent at the first tick
  Vec3 initialHipsRotation{0, 0, 0};
  Vec3 initialSpineRotation{0, 0, 0};
  bool Shooting = false;    // a shot asked for the aim and has not been answered yet
  int tm = 0;               // physics ticks left after a shot; kReleased when dropped
  bool Aiming = false;      // the aim button is held
  Ref<SceneObject> Enemys;  // every enemy of the level lies below it
  float autoAimDistance = 30;
  float DotSize = 0.5f;  // crosshair scale against the texture's pixels
  Ref<PlayCover> cover;

  // The shooting calls this on every frame tick its fire button is held.
  void Shoot() {
    Shooting = true;
    tm = kHoldTicks;
  }

  void LocalFixedUpdate() override;
  void LocalLateUpdate() override;

  // The enemy the auto-aim picks now (the nearest in the window, ties to the earlier in the
  // hierarchy), or null.
  Component* autoAimTarget() const;

  void onStart() override;
  void onUpdate() override;
  void onFixedUpdate() override;
  void onGui() override;

 private:
  Routine ToggleAimOn();
  Routine ToggleAimOff();
  void AutoAim();
  const AimTarget* pick(const std::vector<AimTarget>& enemies) const;
};

}  // namespace zf
