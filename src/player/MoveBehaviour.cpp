/*
 * Splits the player's movement over two ticks that share this component's fields. The frame tick
 * probes ahead, reads the buttons and either raises the jump flag or sets the animator's climb
 * number; the physics tick, handed over by the behaviour manager, turns the body, sets the speed
 * and carries out a raised jump. A climb runs through animation events: climb() takes the body out
 * of physics, moveAlongClimb() places it each frame along the points last probed, and finish()
 * hands it back. Until finish() runs, this code keeps collider and gravity off.
 */
#include "player/MoveBehaviour.h"

#include <cmath>

#include "core/anim/Animator.h"
#include "core/audio/AudioSource.h"
#include "core/engine/Engine.h"
#include "core/math/Math.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Rigidbody.h"
#include "player/BasicBehaviour.h"
#include "player/ProbeLayers.h"

namespace zf {

namespace {
constexpr int kClimber = Animator::stringToHash("climber");
constexpr int kPos = Animator::stringToHash("pos");
constexpr int kCrouch = Animator::stringToHash("Crouch");
constexpr float kTinyLength = 0.00001f;
constexpr float kTinySqr = 1e-10f;
constexpr float kLandingFriction = 0.6f;
}  // namespace

Animator* MoveBehaviour::anim() const {
  return behaviourManager ? behaviourManager->GetAnim() : nullptr;
}

Rigidbody* MoveBehaviour::body() const {
  return behaviourManager ? behaviourManager->GetRigidBody() : nullptr;
}

void MoveBehaviour::onStart() {
  jumpBool = Animator::stringToHash("Jump");
  groundedBool = Animator::stringToHash("Grounded");
  if (Animator* a = anim()) a->setBool(groundedBool, true);
  if (behaviourManager) {
    behaviourManager->SubscribeBehaviour(*this);
    behaviourManager->RegisterDefaultBehaviour(behaviourCode);
  }
  speedSeeker = runSpeed;
}

// Fills hit0 to hit2 as it goes and gives up, with valid still false, when either of the first two
// rays misses. Check the flags before relying on the hits.
MoveBehaviour::Probes MoveBehaviour::probe() {
  Probes p;
  const Transform& t = transform();
  const Vec3 position = t.position();
  const Vec3 forward = t.forward();
  // Knee height ahead, then down onto the obstacle's top.
  if (!engine().physics().raycast(position + vec3::up * 0.2f, forward, hit0, 0.6f,
                                  kPlayerProbeLayers))
    return p;
  // Starts 2 above the knee hit and 0.2 past the obstacle's face, so it comes down on the top and
  // not along the face. With a reach of 2 it finds tops from 0.2 to 2.2 above an upright body's
  // position.
  if (!engine().physics().raycast(hit0.point + t.transformDirection({0, 2, 0.2f}), vec3::down, hit1,
                                  2, kPlayerProbeLayers))
    return p;
  RaycastHit space;
  // The sphere starts one unit short of the top point and runs 3, so it tests the gap from before
  // the edge to two units behind it.
  p.clear = !engine().physics().sphereCast(hit1.point - forward + vec3::up * MinWindowHeight, 0.15f,
                                           forward, space, 3, kPlayerProbeLayers);
  // The path points are frozen during a climb: the body moves along them, and new ones taken on
  // the way would shift the path under it.
  if (!isClimbing) {
    p.landing = engine().physics().raycast(hit1.point + t.transformDirection({0, 1, 1}), vec3::down,
                                           hit2, 10, kPlayerProbeLayers);
    GisP = hit1.point;
    GisP2 = hit2.point;
    GisP3 = position;
  }
  p.valid = true;
  return p;
}

void MoveBehaviour::requestJumpOrClimb(const Probes& p) {
  Animator* a = anim();
  const float y = transform().position().y;
  const float top = hit1.point.y - y;
  const float land = hit2.point.y - y;
  bool climbable = false;
  if (p.valid && p.landing) {
    // Example: a top at 1.3 with landing at 1.7 passes, as 1.7 is at most 1.8, and with free space
    // gives climb 2. Landing at 2.0 fails, and the press becomes a jump.
    const bool lowLanding = land <= top + 0.5f;
    if (!p.clear && lowLanding) {
      if (auto* source = object().getComponentInChildren<AudioSource>())
        source->playOneShot(CantJump);
    }
    climbable = p.clear && lowLanding;
  }
  if (!climbable) {
    jump = true;
    return;
  }
  // Tops at the band edges (exactly 1.0 or 1.6), too low or too high neither climb nor jump.
  int climber = 0;
  if (top > 0.4f && top < 1.0f) {
    climber = 1;
    YPosOnClimb = 0;
  } else if (top > 1.0f && top < 1.6f) {
    climber = 2;
    YPosOnClimb = 0;
  } else if (top > 1.6f && top <= 2.1f) {
    climber = 3;
    // Puts the path's summit 0.7 under the edge: a top at 1.8 lifts the body's position to 1.1
    // before it moves on.
    YPosOnClimb = 0.7f;
  }
  if (climber != 0 && a) a->setInteger(kClimber, climber);
}

void MoveBehaviour::moveAlongClimb() {
  Animator* a = anim();
  if (!a) return;
  // The request is cleared once the climb runs, so it does not stay set and start another.
  a->setInteger(kClimber, 0);
  const float t = a->getFloat(kPos);
  const Vec3 summit = GisP - vec3::up * YPosOnClimb;
  // First half up to the top, second half on to the landing point.
  if (t <= 0.5f) {
    // A pos of 0.25 is halfway from the start to the summit; 0.75, in the branch below, is halfway
    // from there to the landing point.
    transform().setPosition(GisP3 + (summit - GisP3) * math::clamp01(2 * t));
  } else if (t <= 1.0f) {
    transform().setPosition(summit + (GisP2 - summit) * math::clamp01(2 * t - 1));
  }
}

void MoveBehaviour::onUpdate() {
  const Probes p = probe();
  Animator* a = anim();
  // A press lasts one frame and could fall between physics steps, so it is caught here and kept in
  // jump until JumpManagement acts on it.
  if (engine().input().getButtonDown(jumpButton) && behaviourManager &&
      behaviourManager->IsCurrentBehaviour(behaviourCode) && !behaviourManager->IsOverriding() &&
      !(a && a->getBool(kCrouch)) && !jump)
    requestJumpOrClimb(p);
  if (isClimbing) moveAlongClimb();
  if (engine().input().getButtonDown("Cover") && a) a->setBool(kCrouch, !a->getBool(kCrouch));
}

void MoveBehaviour::LocalFixedUpdate() {
  // behaviourManager is used unchecked from here through Rotating and JumpManagement, so it must
  // be set. Movement goes first because the take-off reads the speed it computes.
  MovementManagement(behaviourManager->GetH(), behaviourManager->GetV());
  JumpManagement();
}

void MoveBehaviour::MovementManagement(float horizontal, float vertical) {
  Animator* a = anim();
  Rigidbody* rb = body();
  // While a climb places the body, gravity stays off: it would gather a fall the body keeps after.
  if (behaviourManager->IsGrounded() && rb && !isClimbing) rb->setUseGravity(true);
  if (!(a && a->getCurrentStateInfo(0).isTag("Climb"))) Rotating(horizontal, vertical);
  // Only the vertical axis drives the speed.
  speedSeeker = math::clamp(speedSeeker, walkSpeed, runSpeed);
  // Pulling back gives a negative speed and sideways input alone gives 0. Sprinting replaces
  // forward speed alone: 1.0 becomes 2.0 with the default values.
  speed = speedSeeker * vertical;
  if (behaviourManager->IsSprinting() && speed > 0) speed = sprintSpeed;
  if (a) a->setFloat(speedFloat, speed, speedDampTime, engine().clock().deltaTime());
}

Vec3 MoveBehaviour::Rotating(float horizontal, float vertical) {
  BasicBehaviour& manager = *behaviourManager;
  Vec3 forward = manager.playerCamera ? manager.playerCamera->forward() : vec3::zero;
  forward.y = 0;
  // A camera looking straight up or down has no flat heading; the zero vector then skips the turn
  // below, since lookRotation needs a direction.
  forward = math::magnitude(forward) > kTinyLength ? math::normalized(forward) : vec3::zero;
  Rigidbody* rb = body();
  if (manager.IsMoving() && math::sqrMagnitude(forward) >= kTinySqr && rb) {
    const Quat target = math::lookRotation(forward);
    rb->moveRotation(math::slerp(rb->rotation(), target, manager.turnSmoothing));
    manager.SetLastDirection(forward);
  }
  if (std::abs(horizontal) <= 0.9f && std::abs(vertical) <= 0.9f) manager.Repositioning();
  return forward;
}

void MoveBehaviour::setFriction(float friction) {
  if (auto* capsule = getComponent<CapsuleCollider>()) {
    PhysicMaterial m = capsule->material();
    m.dynamicFriction = friction;
    m.staticFriction = friction;
    capsule->setMaterial(m);
  }
}

void MoveBehaviour::JumpManagement() {
  Animator* a = anim();
  Rigidbody* rb = body();
  if (!a || !rb) return;
  BasicBehaviour& manager = *behaviourManager;
  if (jump && !a->getBool(jumpBool) && (manager.IsGrounded() || rb->velocity().y <= 0)) {
    manager.LockTempBehaviour(behaviourCode);
    a->setBool(jumpBool, true);
    setFriction(0);
    // The launch speed that rises jumpHeight against gravity, v = sqrt(2gh): with gravity 9.81 and
    // height 1.5 it is about 5.4. VelocityChange leaves the body's mass out of it.
    const float velocity = std::sqrt(2 * std::abs(engine().physics().gravity().y) * jumpHeight);
    rb->addForce(transform().up() * velocity, ForceMode::VelocityChange);
    JumpDirection = transform().transformDirection({manager.GetH(), 0, speed});
    // In the air the body keeps the speed it took off with (the run's, the sprint's): the jump
    // clips carry no root motion, and theirs would stop it at every physics step.
    m_rootMotion = a->applyRootMotion;
    a->applyRootMotion = false;
    return;
  }
  if (!a->getBool(jumpBool)) return;
  // Asks for falling as well as ground, because the body can still count as grounded while it
  // rises just after take-off. The block then undoes each take-off change: root motion, friction,
  // both flags and the lock.
  if (rb->velocity().y < 0 && manager.IsGrounded()) {
    a->setBool(groundedBool, true);
    a->applyRootMotion = m_rootMotion;
    setFriction(kLandingFriction);
    jump = false;
    a->setBool(jumpBool, false);
    manager.UnlockTempBehaviour(behaviourCode);
  }
}

void MoveBehaviour::setUpperLayersWeight(float weight) {
  Animator* a = anim();
  if (!a) return;
  for (int layer = 1; layer <= 5 && layer < a->layerCount(); ++layer)
    a->setLayerWeight(layer, weight);
}

void MoveBehaviour::climb(int /*i*/) {
  setUpperLayersWeight(0);
  if (Rigidbody* rb = body()) rb->setUseGravity(false);
  // With the capsule on, the obstacle would push against a body that is being placed over it.
  if (auto* capsule = getComponent<CapsuleCollider>()) capsule->setEnabled(false);
  isClimbing = true;
}

void MoveBehaviour::finish(int /*i*/) {
  isClimbing = false;
  if (Rigidbody* rb = body()) rb->setUseGravity(true);
  setUpperLayersWeight(1);
  if (auto* capsule = getComponent<CapsuleCollider>()) capsule->setEnabled(true);
}

void MoveBehaviour::onCollisionStay(const Collision& /*c*/) {
  isColliding = true;
}

void MoveBehaviour::onCollisionExit(const Collision& /*c*/) {
  isColliding = false;
}

// The quoted names are separate from the C++ ones, so renaming a member leaves its registered name
// unchanged until the string is edited too.
ZF_REGISTER(MoveBehaviour) {
  r.field("walkSpeed", &MoveBehaviour::walkSpeed)
      .field("runSpeed", &MoveBehaviour::runSpeed)
      .field("sprintSpeed", &MoveBehaviour::sprintSpeed)
      .field("speedDampTime", &MoveBehaviour::speedDampTime)
      .field("jumpButton", &MoveBehaviour::jumpButton)
      .field("jumpHeight", &MoveBehaviour::jumpHeight)
      .field("MinWindowHeight", &MoveBehaviour::MinWindowHeight)
      .field("CantJump", &MoveBehaviour::CantJump)
      .field("speed", &MoveBehaviour::speed)
      .field("speedSeeker", &MoveBehaviour::speedSeeker)
      .field("jumpBool", &MoveBehaviour::jumpBool)
      .field("groundedBool", &MoveBehaviour::groundedBool)
      .field("jump", &MoveBehaviour::jump)
      .field("isColliding", &MoveBehaviour::isColliding)
      .field("GisP", &MoveBehaviour::GisP)
      .field("GisP2", &MoveBehaviour::GisP2)
      .field("GisP3", &MoveBehaviour::GisP3)
      .field("isClimbing", &MoveBehaviour::isClimbing)
      .field("YPosOnClimb", &MoveBehaviour::YPosOnClimb)
      .field("JumpDirection", &MoveBehaviour::JumpDirection)
      .method("climb", &MoveBehaviour::climb)
      .method("finish", &MoveBehaviour::finish);
}

}  // namespace zf
