#pragma once
// The player's default behaviour: turns the body to the camera's heading, drives the "Speed"
// parameter from the vertical axis, jumps with physics, climbs over low obstacles and through
// window-like openings with one of three climb animations (whose "pos" curve carries the body),
// and toggles crouching with "Cover".
//
// Each frame tick three probes look ahead: a knee-high ray for an obstacle in front, a ray down
// onto its top, a ray down beyond it for landing ground, and a sphere cast above the top for
// free space. The jump button then climbs when the top lies in one of three height bands with
// free space above and landing ground at most half a unit above the top; otherwise it jumps.
#include <string>

#include "core/engine/Engine.h"
#include "player/GenericBehaviour.h"

namespace zf {

class Animator;
class Rigidbody;

class MoveBehaviour : public GenericBehaviour {
  ZF_COMPONENT(MoveBehaviour, GenericBehaviour)
 public:
  // In declaration order.
  float walkSpeed = 0.15f;  // speed factor bounds
  float runSpeed = 1.0f;
  float sprintSpeed = 2.0f;
  float speedDampTime = 0.1f;
  std::string jumpButton = "Jump";
  float jumpHeight = 1.5f;
  float MinWindowHeight = 1.0f;  // above the top, where the clearance cast runs
  Asset<AudioClip> CantJump;     // a refused climb
  float speed = 0;
  float speedSeeker = 0;
  int jumpBool = 0, groundedBool = 0;
  bool jump = false;  // requested and not yet landed
  bool isColliding = false;
  Vec3 GisP{0, 0, 0};   // the obstacle's top
  Vec3 GisP2{0, 0, 0};  // landing point beyond it
  Vec3 GisP3{0, 0, 0};  // where the player stood
  bool isClimbing = false;
  RaycastHit hit2, hit1, hit0;
  float YPosOnClimb = 0;  // how far below the top the climb path passes
  Vec3 JumpDirection{0, 0, 0};

  void LocalFixedUpdate() override;
  void MovementManagement(float horizontal, float vertical);
  Vec3 Rotating(float horizontal, float vertical);
  void JumpManagement();

  // Animation events of the climb animations; the argument is not used.
  void climb(int i);
  void finish(int i);

  void onStart() override;
  void onUpdate() override;
  void onCollisionStay(const Collision& c) override;
  void onCollisionExit(const Collision& c) override;

 private:
  struct Probes {
    bool valid = false, landing = false, clear = true;
  };
  Probes probe();
  void requestJumpOrClimb(const Probes& p);
  bool m_rootMotion = true;  // the animator's root motion, held off in the air
  void moveAlongClimb();
  void setFriction(float friction);
  void setUpperLayersWeight(float weight);
  Animator* anim() const;
  Rigidbody* body() const;
};

}  // namespace zf
