#pragma once
// The behaviour manager on the player: reads the movement axes and the sprint button, owns the
// player's animator and rigid body, answers whether the player is grounded, and hands the
// physics-tick and late-tick work either to the current behaviour or, while any behaviour
// overrides, to every overriding one. A behaviour holding the temporary lock gets the work back
// even while others override (a jump in progress).
#include <string>
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

class Animator;
class GenericBehaviour;
class Rigidbody;
class ThirdPersonOrbitCam;

class BasicBehaviour : public Behaviour {
  ZF_COMPONENT(BasicBehaviour, Behaviour)
 public:
  // In declaration order.
  Ref<Transform> playerCamera;
  float turnSmoothing = 0.06f;  // fraction per physics tick
  float sprintFOV = 100;
  std::string sprintButton = "Sprint";
  float h = 0, v = 0;
  int currentBehaviour = 0;
  int defaultBehaviour = 0;
  int behaviourLocked = 0;  // code of the lock holder; 0 when free
  Vec3 lastDirection{0, 0, 0};
  Ref<Animator> anim;
  Ref<ThirdPersonOrbitCam> camScript;
  bool sprint = false;
  bool changedFOV = false;
  int hFloat = 0, vFloat = 0;
  std::vector<Ref<GenericBehaviour>> behaviours;
  std::vector<Ref<GenericBehaviour>> overridingBehaviours;
  Ref<Rigidbody> rBody;
  int groundedBool = 0;
  Vec3 colExtents{0, 0, 0};
  bool isGround = false;

  // --- bookkeeping
  void SubscribeBehaviour(GenericBehaviour& b);
  void RegisterDefaultBehaviour(int code);
  void RegisterBehaviour(int code);
  void UnregisterBehaviour(int code);
  bool IsCurrentBehaviour(int code) const { return currentBehaviour == code; }
  bool OverrideWithBehaviour(GenericBehaviour& b);
  bool RevokeOverridingBehaviour(GenericBehaviour& b);
  bool IsOverriding() const;
  bool IsOverriding(const GenericBehaviour& b) const;
  bool GetTempLockStatus(int ignore = 0) const;
  void LockTempBehaviour(int code);
  void UnlockTempBehaviour(int code);

  // --- queries
  bool IsMoving() const { return h != 0 || v != 0; }
  bool IsHorizontalMoving() const { return h != 0; }
  bool CanSprint() const;
  virtual bool IsSprinting() const;
  // Casts; also feeds "GHeight" to the falling animation.
  bool IsGrounded();
  Vec3 GetLastDirection() const { return lastDirection; }
  void SetLastDirection(Vec3 d) { lastDirection = d; }
  // Turns the body toward the last movement direction by turnSmoothing.
  void Repositioning();

  float GetH() const { return h; }
  float GetV() const { return v; }
  ThirdPersonOrbitCam* GetCamScript() const { return camScript.get(); }
  Rigidbody* GetRigidBody() const { return rBody.get(); }
  Animator* GetAnim() const { return anim.get(); }
  int GetDefaultBehaviour() const { return defaultBehaviour; }

  void onCreate() override;
  void onUpdate() override;
  void onFixedUpdate() override;
  void onLateUpdate() override;

 private:
  // The two dispatches; answers whether a current behaviour ran.
  template <class Step>
  bool dispatch(Step step);
};

}  // namespace zf
