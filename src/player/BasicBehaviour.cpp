/*
 * Turns input into animator values and camera zoom every frame, and routes each physics and late
 * step through one dispatcher. Who gets a step depends on three pieces of shared state: the
 * current code, the list of overriding behaviours and the lock code. Behaviours change that state
 * through the register, override and lock calls, and the next dispatch acts on it. A behaviour
 * must be subscribed to be reached by its code, while an overriding one is reached through its own
 * list.
 */
#include "player/BasicBehaviour.h"

#include <algorithm>

#include "core/anim/Animator.h"
#include "core/engine/Engine.h"
#include "core/math/Math.h"
#include "core/physics/Collider.h"
#include "core/physics/Rigidbody.h"
#include "player/GenericBehaviour.h"
#include "player/ThirdPersonOrbitCam.h"

namespace zf {

namespace {
constexpr int kGHeight = Animator::stringToHash("GHeight");
constexpr float kGroundRay = 6;
// Compared with a squared length, so directions shorter than 0.00001 count as none.
constexpr float kTinySqr = 1e-10f;

bool contains(const std::vector<Ref<GenericBehaviour>>& list, const GenericBehaviour& b) {
  return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &b; });
}
}  // namespace

// Duplicates are not filtered: a behaviour subscribed twice would get each step twice while it is
// current.
void BasicBehaviour::SubscribeBehaviour(GenericBehaviour& b) {
  behaviours.emplace_back(&b);
}

// Also makes the code current at once, replacing whichever behaviour was current.
void BasicBehaviour::RegisterDefaultBehaviour(int code) {
  defaultBehaviour = code;
  currentBehaviour = code;
}

// Takes over only from the default, so the first behaviour to register keeps its place until it
// unregisters.
void BasicBehaviour::RegisterBehaviour(int code) {
  if (currentBehaviour == defaultBehaviour) currentBehaviour = code;
}

void BasicBehaviour::UnregisterBehaviour(int code) {
  if (currentBehaviour == code) currentBehaviour = defaultBehaviour;
}

// Answers false if b already overrides. The current behaviour hears OnOverride only when the list
// goes from empty to one entry; further overriders join without another call.
bool BasicBehaviour::OverrideWithBehaviour(GenericBehaviour& b) {
  if (contains(overridingBehaviours, b)) return false;
  if (overridingBehaviours.empty()) {
    const auto subscribed = behaviours;  // OnOverride may subscribe or override
    for (const auto& s : subscribed)
      if (s && s->isActiveAndEnabled() && s->GetBehaviourCode() == currentBehaviour)
        s->OnOverride();
  }
  overridingBehaviours.emplace_back(&b);
  return true;
}

// Nobody is notified here: once the list is empty, the next dispatch goes back to the current
// behaviour.
bool BasicBehaviour::RevokeOverridingBehaviour(GenericBehaviour& b) {
  const auto it = std::find_if(overridingBehaviours.begin(), overridingBehaviours.end(),
                               [&](const auto& r) { return r.get() == &b; });
  if (it == overridingBehaviours.end()) return false;
  overridingBehaviours.erase(it);
  return true;
}

bool BasicBehaviour::IsOverriding() const {
  return !overridingBehaviours.empty();
}

bool BasicBehaviour::IsOverriding(const GenericBehaviour& b) const {
  return contains(overridingBehaviours, b);
}

// Asks whether somebody other than `ignore` holds the lock. With 7 holding it, ignore 7 gives
// false and ignore 0 gives true; a free lock gives false for any argument.
bool BasicBehaviour::GetTempLockStatus(int ignore) const {
  return behaviourLocked != 0 && behaviourLocked != ignore;
}

// A held lock is not taken over; the caller gets no answer and can ask GetTempLockStatus.
void BasicBehaviour::LockTempBehaviour(int code) {
  if (behaviourLocked == 0) behaviourLocked = code;
}

void BasicBehaviour::UnlockTempBehaviour(int code) {
  if (behaviourLocked == code) behaviourLocked = 0;
}

// One refusal from either list is enough, and a subscribed behaviour counts even when it is
// disabled or not current.
bool BasicBehaviour::CanSprint() const {
  for (const auto* list : {&behaviours, &overridingBehaviours})
    for (const auto& b : *list)
      if (b && !b->AllowSprint()) return false;
  return true;
}

bool BasicBehaviour::IsSprinting() const {
  return sprint && IsMoving() && CanSprint();
}

bool BasicBehaviour::IsGrounded() {
  const Vec3 position = transform().position();
  RaycastHit hit;
  if (engine().physics().raycast(position, vec3::down, hit, kGroundRay) && anim) {
    // Falling toward ground less than 5 below: the falling animation keeps the height it had.
    const bool hold = anim->getCurrentStateInfo(0).isName("Fall") && hit.distance < 5 && !isGround;
    // isGround still holds the previous call's answer here, so this ray must come before the
    // sphere cast that overwrites it.
    if (!hold) anim->setFloat(kGHeight, hit.distance);
  }
  // The sphere starts with its centre 2r above the origin and travels r + 0.6 down, so its lowest
  // point ends 0.6 below the origin whatever r is. With r = 0.3 the centre goes from 0.6 to -0.3
  // and the lowest point from 0.3 to -0.6.
  const float r = colExtents.x;
  RaycastHit ground;
  isGround =
      engine().physics().sphereCast(position + vec3::up * (2 * r), r, vec3::down, ground, r + 0.6f);
  return isGround;
}

void BasicBehaviour::Repositioning() {
  if (math::sqrMagnitude(lastDirection) < kTinySqr || !rBody) return;
  // Changes the stored direction itself, so GetLastDirection is level from here on and the body
  // does not pitch.
  lastDirection.y = 0;
  const Quat target = math::lookRotation(lastDirection);
  // Covers a fraction of the remaining turn per call: at 0.06, a 90 degree difference shrinks by
  // 5.4 degrees first, then by less each time.
  rBody->moveRotation(math::slerp(rBody->rotation(), target, turnSmoothing));
}

// Empties both lists, so subscriptions have to come after this has run. The collider's extents are
// measured once here, and IsGrounded keeps using them even if the collider changes size later.
void BasicBehaviour::onCreate() {
  behaviours.clear();
  overridingBehaviours.clear();
  anim = getComponent<Animator>();
  hFloat = Animator::stringToHash("H");
  vFloat = Animator::stringToHash("V");
  camScript = playerCamera ? playerCamera->getComponent<ThirdPersonOrbitCam>() : nullptr;
  rBody = getComponent<Rigidbody>();
  groundedBool = Animator::stringToHash("Grounded");
  const Collider* collider = getComponent<Collider>();
  colExtents = collider ? collider->bounds().extents : Vec3(0);
}

// The axes and the button are read first because IsSprinting looks at the stored values, not at
// the input.
void BasicBehaviour::onUpdate() {
  h = engine().input().getAxis("Horizontal");
  v = engine().input().getAxis("Vertical");
  if (anim) {
    anim->setFloat(hFloat, h);
    anim->setFloat(vFloat, v);
  }
  sprint = engine().input().getButton(sprintButton);
  if (IsSprinting()) {
    changedFOV = true;
    if (camScript) camScript->SetFOV(sprintFOV);
  } else if (changedFOV) {
    // changedFOV limits the reset to the first frame after a sprint, leaving the camera's field of
    // view free for others afterwards.
    if (camScript) camScript->ResetFOV();
    changedFOV = false;
  }
  // Called even without an animator, since it also refreshes isGround.
  const bool grounded = IsGrounded();
  if (anim) anim->setBool(groundedBool, grounded);
}

// A positive lock code sends the step to the current behaviour even while others override. The
// result is true only on that path and only if an enabled match was found, so it stays false when
// overriders did the work.
template <class Step>
bool BasicBehaviour::dispatch(Step step) {
  bool ran = false;
  if (behaviourLocked > 0 || overridingBehaviours.empty()) {
    const auto subscribed = behaviours;  // a step may subscribe or override
    for (const auto& b : subscribed) {
      if (b && b->isActiveAndEnabled() && b->GetBehaviourCode() == currentBehaviour) {
        ran = true;
        step(*b);
      }
    }
  } else {
    // Copied because a step may revoke its own override, which would erase from the list being
    // walked.
    const auto overriding = overridingBehaviours;
    for (const auto& b : overriding)
      if (b) step(*b);
  }
  return ran;
}

void BasicBehaviour::onFixedUpdate() {
  const bool ran = dispatch([](GenericBehaviour& b) { b.LocalFixedUpdate(); });
  // The list is tested as well because dispatch also answers false after running overriders, and
  // those must keep their own gravity and facing. With nobody in charge, the body falls and
  // finishes its turn.
  if (!ran && overridingBehaviours.empty() && rBody) {
    rBody->setUseGravity(true);
    Repositioning();
  }
}

void BasicBehaviour::onLateUpdate() {
  dispatch([](GenericBehaviour& b) { b.LocalLateUpdate(); });
}

ZF_REGISTER(BasicBehaviour) {
  // IsOverriding has two overloads, so the cast below selects the one without arguments.
  r.field("playerCamera", &BasicBehaviour::playerCamera)
      .field("turnSmoothing", &BasicBehaviour::turnSmoothing)
      .field("sprintFOV", &BasicBehaviour::sprintFOV)
      .field("sprintButton", &BasicBehaviour::sprintButton)
      .field("h", &BasicBehaviour::h)
      .field("v", &BasicBehaviour::v)
      .field("currentBehaviour", &BasicBehaviour::currentBehaviour)
      .field("defaultBehaviour", &BasicBehaviour::defaultBehaviour)
      .field("behaviourLocked", &BasicBehaviour::behaviourLocked)
      .field("lastDirection", &BasicBehaviour::lastDirection)
      .field("sprint", &BasicBehaviour::sprint)
      .field("changedFOV", &BasicBehaviour::changedFOV)
      .field("hFloat", &BasicBehaviour::hFloat)
      .field("vFloat", &BasicBehaviour::vFloat)
      .field("groundedBool", &BasicBehaviour::groundedBool)
      .field("colExtents", &BasicBehaviour::colExtents)
      .field("isGround", &BasicBehaviour::isGround)
      .method("RegisterDefaultBehaviour", &BasicBehaviour::RegisterDefaultBehaviour)
      .method("RegisterBehaviour", &BasicBehaviour::RegisterBehaviour)
      .method("UnregisterBehaviour", &BasicBehaviour::UnregisterBehaviour)
      .method("IsCurrentBehaviour", &BasicBehaviour::IsCurrentBehaviour)
      .method("IsOverriding",
              static_cast<bool (BasicBehaviour::*)() const>(&BasicBehaviour::IsOverriding))
      .method("GetTempLockStatus", &BasicBehaviour::GetTempLockStatus)
      .method("LockTempBehaviour", &BasicBehaviour::LockTempBehaviour)
      .method("UnlockTempBehaviour", &BasicBehaviour::UnlockTempBehaviour)
      .method("IsMoving", &BasicBehaviour::IsMoving)
      .method("IsHorizontalMoving", &BasicBehaviour::IsHorizontalMoving)
      .method("CanSprint", &BasicBehaviour::CanSprint)
      .method("IsSprinting", &BasicBehaviour::IsSprinting)
      .method("IsGrounded", &BasicBehaviour::IsGrounded)
      .method("GetLastDirection", &BasicBehaviour::GetLastDirection)
      .method("Repositioning", &BasicBehaviour::Repositioning)
      .method("GetH", &BasicBehaviour::GetH)
      .method("GetV", &BasicBehaviour::GetV)
      .method("GetDefaultBehaviour", &BasicBehaviour::GetDefaultBehaviour);
}

}  // namespace zf
