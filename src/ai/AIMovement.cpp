// The enemy's movement step: sight, pursuit memory, turning, the fight / search / flight
// branches and the animation blends; random destinations on the mesh; the jump across links.
#include "ai/AIController.h"
#include "core/anim/Animator.h"
#include "core/audio/AudioSource.h"
#include "core/nav/NavMeshAgent.h"
#include "health/PlayerHealthManager.h"

namespace zf {

namespace {
// Moves the enemy one step per call. BasicMovement casts a ray for the player, updates the pursuit
// count and the heading, then picks flee, fight or search by ammunition and sight. Those branches
// only set target, speed, h and animator flags; BasicMovement afterwards hands target to the agent
// and blends speed and h into the animator. linkJump runs separately, after it in the frame, and
// places the transform itself while a link is crossed.
constexpr float kSightRange = 50;
// Bits 2 and 10 are 4 + 1024 = 1028, and inverting all bits of 1028 gives -1029.
constexpr int kSightMask = -1029;  // all but Ignore Raycast (2) and Ignore Shot (10)
constexpr float kBelowHead = 0.3f;
// The head lies inside the enemy's own capsule, which the ray cannot hit anyway; starting there
// is a cast's costliest case, so the ray starts this far along, just outside the capsule.
constexpr float kSightStart = 0.4f;
// Counted in calls, not seconds. The sighting call itself takes 50 to 49, so target follows the
// player for 48 more calls after the last sighting, until count is 1.
constexpr int kPursuitSteps = 50;
// The share of the remaining turn made per call: 90 degrees on level ground becomes 82.8, then
// about 76.2.
constexpr float kTurnBlend = 0.08f;
constexpr float kHearing = 20;
constexpr float kArrived = 2;
constexpr int kShotLayer = 4;  // the player's controller layer playing "rifle_shot"
constexpr int kSpeed = Animator::stringToHash("Speed");
constexpr int kV = Animator::stringToHash("V");
constexpr int kH = Animator::stringToHash("H");
constexpr int kAim = Animator::stringToHash("Aim");
constexpr int kCrouch = Animator::stringToHash("Crouch");
constexpr int kLook = Animator::stringToHash("look");
constexpr int kJump = Animator::stringToHash("Jump");
constexpr int kReload = Animator::stringToHash("Reload");
constexpr const char* kLookingAround = "Looking Around";
constexpr Vec3 kJumpApex{0, 1.5f, 1.5f};
constexpr float kJumpStep = 0.02f;
}  // namespace

Vec3 AIController::playerPosition() const {
  return tar ? tar->position() : transform().position();
}

bool AIController::playerFiring() const {
  return tarAnimator && tarAnimator->layerCount() > kShotLayer &&
         tarAnimator->getCurrentStateInfo(kShotLayer).isName("rifle_shot");
}

Vec3 AIController::nearestOnMesh(Vec3 centre, float radius) {
  const Vec3 q = centre + engine().random().insideUnitSphere() * radius;
  NavMeshHit hit;
  // The nearest mesh point may lie another radius beyond q, so the result can be twice radius from
  // centre. With no mesh in reach the result is the world origin, which callers take as a
  // destination like any other.
  if (engine().navigation().samplePosition(q, hit, radius, 1)) return hit.position;
  return {0, 0, 0};
}

Vec3 AIController::RandomNavmeshLocation(float radius) {
  return nearestOnMesh(transform().position(), radius);
}

Vec3 AIController::RandomLocationNearPlayer(float radius) {
  return nearestOnMesh(playerPosition(), radius);
}

Vec3 AIController::steeringPoint(bool aiming) const {
  if (aiming && TarHead) return TarHead->position();
  if (m_corners.size() == 1) return m_corners[0];
  if (m_corners.size() >= 2) return m_corners[1];
  // No path: keep the current heading.
  return transform().position() + transform().forward();
}

void AIController::BasicMovement() {
  Transform& self = transform();
  const Vec3 here = self.position();
  const Transform& eye = head ? *head : self;
  angleZ = eye.inverseTransformPoint(playerPosition()).z;
  // Measured to target, not to the player, and before target changes below. During pursuit that
  // means the player's position on the previous call; on a first sighting it is still the old
  // roaming goal.
  dist = math::distance(here, target);

  // 2. Sight
  bool inSight = false;
  if (TarHead) {
    const Vec3 from = eye.position();
    const Vec3 to = TarHead->position() - vec3::up * kBelowHead;
    const Vec3 along = math::normalized(to - from);
    RaycastHit hit;
    // The first thing hit must be the player, so a wall in between blocks sight. Starting 0.4
    // along and casting 49.6 keeps the reach at 50 from the eye.
    if (engine().physics().raycast(from + along * kSightStart, along, hit,
                                   kSightRange - kSightStart, kSightMask) &&
        hit.compareTag("Player")) {
      // Only an enemy not yet alerted needs the player in front of its head. The alerting call
      // leaves inSight false, so fighting starts on a later call.
      if (action) {
        count = kPursuitSteps;
        inSight = true;
      } else if (angleZ > 0) {
        action = true;
        engine().audio().playClipAtPoint(OyeClip1, from, 100);
      }
    }
  }
  const bool armed = bullets + Mag > 0;
  // 3. Pursuit memory
  if (count > 1 && armed) {
    // Skipped without ammunition, or it would overwrite the escape point that flee chose.
    --count;
    target = playerPosition();
  }
  // 4, 5. Steering point and turn, per step
  if (Ai) Ai->pathCorners(m_corners);
  // The Aim flag read here was set by the previous call, since the branches that change it run
  // further down.
  const Vec3 toward = steeringPoint(anim && anim->getBool(kAim)) - here;
  if (math::sqrMagnitude(toward) > 1e-8f) {
    look = math::lookRotation(toward, vec3::up);
    const Quat blended = math::slerp(self.rotation(), look, kTurnBlend);
    self.setRotation(math::euler(0, math::eulerAngles(blended).y, 0));
  }
  // 6. Ambling
  if (!action) speed = dist <= kArrived ? 0 : 0.2f;
  // 7, 8. The situation
  if (!armed)
    flee(inSight);
  else if (inSight)
    fight();
  else
    search();
  // 9. The player has died
  if (tar)
    if (auto* player = tar->object().getComponentInChildren<PlayerHealthManager>())
      if (player->CurHealth < 0) Dance();
  // 10, 11
  if (Ai) Ai->setDestination(target);
  if (anim) {
    // Closes a tenth of the gap per call: from 0 towards 1 it reads 0.1, then 0.19.
    anim->setFloat(kSpeed, anim->getFloat(kSpeed) + (speed - anim->getFloat(kSpeed)) * 0.1f);
    anim->setFloat(kV, math::clamp(speed, -1.0f, 1.0f));
    anim->setFloat(kH, anim->getFloat(kH) + (h - anim->getFloat(kH)) * 0.4f);
  }
}

void AIController::fight() {
  speed = dist <= 10 ? 0 : dist <= 14 ? 0.5f : 1;
  anim->setBool(kAim, dist <= 20);
  // Must follow the bands above, which give 0 here. At 12 units the enemy advances at 0.5, at 8 it
  // stands, at 4 it backs away.
  if (dist <= 5) speed = -1;
  anim->setBool(kCrouch, CanCrouch && playerFiring());
  if (dist <= shootDistance && bullets + Mag > 0 && !anim->getBool(kReload)) {
    if (sided) {
      startRoutine(side());
      sided = false;
    }
    shoot();
  }
}

void AIController::search() {
  if (action) speed = dist < 10 ? 1 : 2;
  if (dist <= kArrived) {
    speed = 0;
    if (anim->getInteger(kLook) == 0) anim->setInteger(kLook, 1);
  }
  const bool lookingAround = anim->getCurrentStateInfo(0).isName(kLookingAround);
  if (lookingAround) anim->setInteger(kLook, 2);
  // look goes 0, 1 on arrival, 2 once the animation is seen playing, and back to 0 when it has
  // ended. Only then is a new goal drawn, so the enemy finishes looking around before it walks on.
  if (anim->getInteger(kLook) == 2 && !lookingAround) {
    anim->setInteger(kLook, 0);
    target = RandomLocationNearPlayer(30);
  }
  if (Ai && Ai->pathStatus() == NavMeshPathStatus::PathPartial)
    target = RandomNavmeshLocation(action ? 20 : 10);
  anim->setBool(kAim, false);
  // Comes after the random goals so that a heard shot overrides them. Setting action also lifts
  // the in-front condition for later sightings.
  if (math::distance(transform().position(), playerPosition()) <= kHearing && playerFiring()) {
    target = playerPosition();
    action = true;
  }
  sideSpeed = 0;
}

void AIController::flee(bool inSight) {
  anim->setBool(kAim, false);
  // Setting bullets to -1 makes this run once; with Mag at 0 the sum stays below 1 and the enemy
  // remains unarmed.
  if (bullets == 0) {
    target = RandomNavmeshLocation(40);
    bullets = -1;
    if (auto* source = object().getComponentInChildren<AudioSource>()) source->play();
  }
  if (inSight) {
    // dist is not measured again after this, so at 8 units the speed is 0 now and becomes 1.4 on
    // the next call if the new goal is over 10 away and the player still in sight.
    if (dist < 10) target = RandomNavmeshLocation(40);
    if (dist > 10)
      speed = 1.4f;
    else if (dist < 10)
      speed = 0;
  } else if (dist < 10) {
    speed = 0;
  }
  h = playerFiring() ? static_cast<float>(engine().random().range(-1, 1)) : 0;
}

void AIController::linkJump() {
  if (!Ai) return;
  Transform& self = transform();
  const OffMeshLinkData link =
      Ai->isOnOffMeshLink() ? Ai->currentOffMeshLinkData() : OffMeshLinkData{};
  const bool crossable = link.valid && (link.linkType == OffMeshLinkType::DropDown ||
                                        link.linkType == OffMeshLinkType::JumpAcross);
  if (crossable && jumping == 0) {
    jumping = 0.01f;
    if (anim) anim->setBool(kJump, true);
    // Holds a point, not a direction: 1.5 up and 1.5 ahead of the link's start, along the heading
    // held before lookAt turns the enemy.
    jumpDirection = link.startPos + self.transformDirection(kJumpApex);
  }
  if (!link.valid) {
    // Taken off the link some other way (a warp): do not stay caught in the jump.
    if (jumping > 0) {
      if (anim) anim->setBool(kJump, false);
      jumping = jumping1 = 0;
    }
    return;
  }
  if (jumping > 0 && jumping1 == 0) {
    self.lookAt(link.endPos);
    self.setPosition(link.startPos + (jumpDirection - link.startPos) * math::clamp01(jumping));
    jumping += kJumpStep;
    if (jumping > 1) jumping1 = 0.01f;
  }
  if (jumping1 > 0) {
    self.setPosition(jumpDirection + (link.endPos - jumpDirection) * math::clamp01(jumping1));
    // jumping has stopped at about 1.01, so this leg gains about 0.0202 per call. The first leg
    // takes 50 calls and the second begins within the 50th, which makes 99 for the whole jump.
    jumping1 += jumping * kJumpStep;
    if (jumping1 > 1) {
      if (anim) anim->setBool(kJump, false);
      // Automatic crossing is off, so the agent has to be told that the link is done.
      Ai->completeOffMeshLink();
      jumping = 0;
      jumping1 = 0;
    }
  }
}

}  // namespace zf
