// The enemy's first tick, frame tick and proximity check; the registration of its fields.
#include "ai/AIController.h"

#include "core/anim/AimIK.h"
#include "core/anim/Animator.h"
#include "core/anim/LookAtIK.h"
#include "core/audio/AudioSource.h"
#include "core/nav/NavMeshAgent.h"
#include "core/physics/Rigidbody.h"
#include "record/SavePlayerData.h"

namespace zf {

namespace {
// Finds the enemy's parts on the first tick, then on each frame tracks the player and switches the
// enemy between dormant and awake by distance. EnableEnemy is the switch: DetectPlayer sets it and
// onUpdate reads it earlier in the frame, so a change reaches BasicMovement one frame later. The
// warning runs on its own timer, wTime, while showW remembers that the message is up. onStart has
// to come first, because DetectPlayer uses the audio source it adds.
constexpr float kWakeRange = 70;
// Tested only inside the kWakeRange branch, so raising it above 70 would not bring the warning any
// earlier.
constexpr float kWarnRange = 50;
constexpr float kWarnTail = 1;  // seconds the warning stays after the player left the ring
constexpr int kWeapon = Animator::stringToHash("Weapon");
constexpr int kChangeWeapon = Animator::stringToHash("ChangeWeapon");
constexpr const char* kMarkerPivot = "HUD Element Pivot";
}  // namespace

// Each string stands apart from the member it points to, so renaming a member leaves its
// registered name alone. Values put in HEALTH, target, anim or audio before the first tick do not
// last: onStart replaces them.
ZF_REGISTER(AIController) {
  r.field("anim", &AIController::anim)
      .field("tar", &AIController::tar)
      .field("muzzle", &AIController::muzzle)
      .field("shot", &AIController::shot)
      .field("sparks", &AIController::sparks)
      .field("blood", &AIController::blood)
      .field("OwnWeapon", &AIController::OwnWeapon)
      .field("bullets", &AIController::bullets)
      .field("Mag", &AIController::Mag)
      .field("MagSize", &AIController::MagSize)
      .field("HEALTH", &AIController::HEALTH)
      .field("Demage", &AIController::Demage)
      .field("TarHead", &AIController::TarHead)
      .field("shootClip", &AIController::shootClip)
      .field("reloadClip", &AIController::reloadClip)
      .field("painClip1", &AIController::painClip1)
      .field("painClip2", &AIController::painClip2)
      .field("DyingClip", &AIController::DyingClip)
      .field("OyeClip1", &AIController::OyeClip1)
      .field("notefy", &AIController::notefy)
      .field("EnemyWaringMsg", &AIController::EnemyWaringMsg)
      .field("sideSpeed", &AIController::sideSpeed)
      .field("CanCrouch", &AIController::CanCrouch)
      .field("shootAccuricy", &AIController::shootAccuricy)
      .field("Ai", &AIController::Ai)
      .field("target", &AIController::target)
      .field("head", &AIController::head)
      .field("rig", &AIController::rig)
      .field("action", &AIController::action)
      .field("audio", &AIController::audio)
      .field("tarAnimator", &AIController::tarAnimator)
      .field("playerData", &AIController::playerData)
      .field("AimIk", &AIController::AimIk)
      .field("lookAt", &AIController::lookAt)
      .field("count", &AIController::count)
      .field("look", &AIController::look)
      .field("angleZ", &AIController::angleZ)
      .field("dist", &AIController::dist)
      .field("speed", &AIController::speed)
      .field("jumping", &AIController::jumping)
      .field("jumping1", &AIController::jumping1)
      .field("jumpDirection", &AIController::jumpDirection)
      .field("Detected", &AIController::Detected)
      .field("EnableEnemy", &AIController::EnableEnemy)
      .field("wTime", &AIController::wTime)
      .field("showW", &AIController::showW)
      .field("shootDistance", &AIController::shootDistance)
      .field("sided", &AIController::sided)
      .field("h", &AIController::h)
      .field("ShootTime", &AIController::ShootTime)
      .field("miniShootTime", &AIController::miniShootTime)
      .field("MaxShootTime", &AIController::MaxShootTime)
      .field("coin", &AIController::coin)
      .field("playerHits", &AIController::playerHits)
      .field("coinPaid", &AIController::coinPaid);
  r.method("DetectPlayer", &AIController::DetectPlayer)
      .method("BasicMovement", &AIController::BasicMovement)
      .method("RandomNavmeshLocation", &AIController::RandomNavmeshLocation)
      .method("RandomLocationNearPlayer", &AIController::RandomLocationNearPlayer)
      .method("shoot", &AIController::shoot)
      .method("side", &AIController::side)
      .method("EndReloadWeapon", &AIController::EndReloadWeapon)
      .method("TakeDamage", &AIController::TakeDamage)
      .method("die", &AIController::die)
      .method("PayCoin", &AIController::PayCoin)
      .method("Dance", &AIController::Dance);
}

void AIController::onStart() {
  HEALTH = 50;
  anim = object().getComponentInChildren<Animator>();
  playerData = world().findObjectOfType<SavePlayerData>();
  AimIk = object().getComponentInChildren<AimIK>();
  lookAt = &object().addComponent<LookAtIK>();
  if (AimIk) AimIk->setEnabled(false);
  lookAt->setEnabled(false);
  Ai = object().getComponentInChildren<NavMeshAgent>();
  rig = object().getComponentInChildren<Rigidbody>();
  if (anim) head = anim->getBoneTransform(HumanBodyBones::Head);
  if (Ai) {
    // BasicMovement turns the transform itself and linkJump carries it across links; with these
    // two left on, the agent would work against them.
    Ai->setUpdateRotation(false);
    Ai->setAutoTraverseOffMeshLink(false);
  }
  // The first roaming goal can lie up to 40 units off: a random point within 20, then the nearest
  // mesh point within 20 of that.
  target = RandomNavmeshLocation(20);
  audio = &object().addComponent<AudioSource>();
  audio->playOnAwake = false;
  audio->setClip(notefy);
  if (anim) {
    anim->setInteger(kWeapon, 2);
    anim->setEnabled(false);
  }
  if (Transform* pivot = transform().find(kMarkerPivot)) pivot->setLocalPosition({0, 0, 0});
}

void AIController::onUpdate() {
  // The frame that finds the player returns as well, so tracking starts on the next one.
  if (!tar) {
    if (SceneObject* player = world().find("Player")) {
      tar = &player->transform();
      tarAnimator = player->getComponentInChildren<Animator>();
    }
    return;
  }
  if (!TarHead)
    if (auto* a = tar->object().getComponentInChildren<Animator>())
      TarHead = a->getBoneTransform(HumanBodyBones::Head);
  // HEALTH of exactly 0 still counts as alive. linkJump stays outside this condition, so a jump
  // already begun goes on when EnableEnemy drops.
  if (EnableEnemy && Ai && Ai->isOnNavMesh() && HEALTH >= 0) BasicMovement();
  DetectPlayer();
  linkJump();
}

void AIController::DetectPlayer() {
  // The countdown comes before the health check, so a warning still up when HEALTH falls below 0
  // can run out. Inside the ring wTime goes back to 1 on each call; with frames of 0.25 s, four
  // calls after the player leaves bring it to 0 and the fifth hides the message.
  if (wTime > 0) {
    if (EnemyWaringMsg) EnemyWaringMsg->setActive(true);
    wTime -= engine().clock().deltaTime();
    showW = true;
  } else if (showW) {
    showW = false;
    if (EnemyWaringMsg) EnemyWaringMsg->setActive(false);
  }
  if (HEALTH < 0 || !tar) return;
  const float d = math::distance(transform().position(), tar->position());
  if (d <= kWakeRange) {
    if (!Detected && !audio->isPlaying() && anim) anim->setTrigger(kChangeWeapon);
    if (d <= kWarnRange) {
      // showW turns true on the next call, so the sound starts once on entry, and not again if the
      // player returns while the message is up.
      if (!showW) audio->play();
      wTime = kWarnTail;
    }
    Detected = true;
    if (!EnableEnemy) {
      EnableEnemy = true;
      if (Ai) Ai->setEnabled(true);
      if (anim) anim->setEnabled(true);
    }
  } else {
    Detected = false;
  }
  // Only the flag drops: the agent and animator stay enabled. At exactly 70 this undoes the wake
  // above within the same call.
  if (d >= kWakeRange && EnableEnemy) EnableEnemy = false;
}

}  // namespace zf
