// The enemy's weapon and wounds: firing, effects, reloads, strafing, the aim and look-at IK, the
// damage it takes, its death and pay, and the dance.
#include "ai/AIController.h"
#include "ai/HitReaction.h"
#include "core/anim/AimIK.h"
#include "core/anim/Animator.h"
#include "core/anim/LookAtIK.h"
#include "core/audio/AudioSource.h"
#include "core/kit/ShotImpact.h"
#include "core/nav/NavMeshAgent.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Rigidbody.h"
#include "core/render/ParticleSystem.h"
#include "core/render/Tracer.h"
#include "health/PlayerHealthManager.h"
#include "hud/KillFeed.h"
#include "record/SavePlayerData.h"
#include "stats/MatchStats.h"
#include "weapons/ShootBehaviour.h"

namespace zf {

namespace {
// At this rate a ShootTime of 1.5 runs out after 0.5 s.
constexpr float kCooldownRate = 3;  // cooldown units per second of firing
constexpr float kShotRadius = 0.25f;
constexpr float kShotRange = 40;
// Below this the spread and the shot direction would divide by (nearly) nothing: an enemy
// whose destination is where it stands aims as if the player were this far.
constexpr float kMinSpreadDistance = 0.5f;
constexpr int kMuzzleParticles = 2;
constexpr float kMissRange = 60;  // how far a missing shot's tracer flies
// A hit taken from farther away than this costs the enemy no health.
constexpr float kHitRange = 70;
constexpr float kFarHit = 15;
// The second delay starts when the first ends: pay comes 5 s after death, removal at 10 s.
constexpr float kPayDelay = 5, kRemoveDelay = 5;
constexpr float kAimRate = 10;
constexpr Vec3 kWeaponPush{0, 20, 0};
constexpr int kAim = Animator::stringToHash("Aim");
constexpr int kReload = Animator::stringToHash("Reload");
constexpr int kDie = Animator::stringToHash("die");
constexpr int kWeapon = Animator::stringToHash("Weapon");
constexpr int kChangeWeapon = Animator::stringToHash("ChangeWeapon");
constexpr int kShootLayer = 2;

float sfx(const Ref<SavePlayerData>& data) {
  return data ? data->SFX : 1.0f;
}
}  // namespace

const Transform& AIController::shotOrigin() {
  if (muzzle) return *muzzle;
  // A scene without the muzzle set (or one whose muzzle was destroyed) still fights: the
  // enemy shoots from its own placement, and says so once.
  if (!m_saidNoMuzzle) {
    m_saidNoMuzzle = true;
    Log::warning(object().name + ": AIController has no muzzle; it shoots from where it stands");
  }
  return transform();
}

// Must be called on every frame of firing, because the cooldown runs down only in here. When it
// reaches zero, one shot is fired and a new random pause is drawn.
void AIController::shoot() {
  Rng& rng = engine().random();
  if (ShootTime > 0) ShootTime -= kCooldownRate * engine().clock().deltaTime();
  const float a = shootAccuricy;
  const float d = dist > kMinSpreadDistance ? dist : kMinSpreadDistance;
  // Drawn even on frames that do not fire; moving the draws below the return would change the
  // sequence of the engine's generator.
  const float rx = rng.range(-a / d, a);
  const float ry = rng.range(-a / d, a / d);
  if (ShootTime > 0) return;
  ShootTime = rng.range(miniShootTime, MaxShootTime);
  const Transform& gun = shotOrigin();
  const Vec3 from = gun.position();
  engine().audio().playClipAtPoint(shootClip, from, sfx(playerData));
  // The offsets are in the gun's own space, with 1 as forward. The vertical error shrinks with
  // distance: an accuracy value of 0.5 at distance 10 keeps ry within 0.05, about 3 degrees.
  const Vec3 direction = math::normalized(gun.transformDirection({rx / d, ry, 1}));
  RaycastHit hit;
  if (engine().physics().sphereCast(from, kShotRadius, direction, hit, kShotRange,
                                    Physics::kDefaultRaycastLayers)) {
    const bool player = hit.compareTag("Player");
    DrawShoot(hit.point, hit.normal, hit.transform(), true, false, player);
    if (player && hit.rigidbody)
      if (auto* health = hit.rigidbody->object().getComponentInChildren<PlayerHealthManager>()) {
        ++playerHits;
        health->TakeDamage(hit.point, transform().position(), static_cast<float>(Demage),
                           &object());
      }
  } else {
    // With placeSparks false the zero point is ignored and the tracer flies straight ahead.
    DrawShoot({0, 0, 0}, {0, 0, 0}, nullptr, false, false, false);
  }
  Mag -= 1;
  if (Mag <= 0) {
    // Rounds move from the reserve at once, before the reload animation ends. With a MagSize of
    // 30, a reserve of 20 is used up and loads 20, while a reserve of 50 loads 30 and keeps 20.
    if (MagSize > bullets) {
      Mag += bullets;
      bullets = 0;
    } else {
      Mag += MagSize;
      bullets -= MagSize;
    }
    // Stays set until EndReloadWeapon clears it.
    anim->setBool(kReload, true);
    engine().audio().playClipAtPoint(reloadClip, from, sfx(playerData));
  }
}

void AIController::DrawShoot(Vec3 destination, Vec3, Transform*, bool placeSparks, bool,
                             bool BLOOD) {
  const Transform& gun = shotOrigin();
  if (auto* particles = gun.object().getComponentInChildren<ParticleSystem>())
    particles->emit(kMuzzleParticles);
  if (shot) {
    SceneObject& flash = instantiate(*shot);
    // The copy is activated explicitly, since the template it comes from may be inactive.
    flash.setActive(true);
    flash.transform().setPosition(gun.position());
    flash.transform().setRotation(gun.rotation());
    if (auto* streak = flash.getComponent<Tracer>())
      streak->fire(gun.position(),
                   placeSparks ? destination : gun.position() + gun.forward() * kMissRange);
  }
  if (placeSparks) placeImpact(sparks, blood, destination, BLOOD);
}

void AIController::EndReloadWeapon() {
  anim->setBool(kReload, false);
  anim->setTrigger(kChangeWeapon);
}

Routine AIController::side() {
  co_await seconds(engine().random().range(0.4f, 2.0f));
  h = engine().random().range(-sideSpeed, sideSpeed);
  // Raised after h is set, so whoever sees the flag also finds the new sideways speed.
  sided = true;
}

void AIController::onLateUpdate() {
  if (!AimIk) return;
  IKSolverAim& aim = AimIk->solver;
  // All of these must hold for the aim to apply. If one fails the weight drops to 0 at once,
  // whereas it rises gradually.
  if (TarHead && anim && anim->getBool(kAim) && HEALTH >= 0 &&
      anim->getCurrentStateInfo(kShootLayer).isTag("Shooting")) {
    aim.target = TarHead->position();
    aim.update();
    if (lookAt) lookAt->solver.update();
    // Closes part of the remaining gap each frame: at 60 frames a second one sixth, so 0, 0.17,
    // 0.31. The clamp stops a frame longer than 0.1 s from overshooting 1. As the solver has
    // already run, the new weight counts from the next frame.
    aim.weight += (1 - aim.weight) * math::clamp01(engine().clock().deltaTime() * kAimRate);
    if (lookAt) {
      lookAt->solver.weight = 1;
      lookAt->solver.target = TarHead->position();
    }
  } else {
    aim.weight = 0;
  }
}

void AIController::TakeDamage(Vec3 location, Vec3 direction, float damage) {
  const float d = math::distance(transform().position(), playerPosition());
  // Taken before HEALTH changes, so the killing shot still counts as damage: health 10 and damage
  // 30 leave -20, with hurts true. Health of exactly 0 is still alive.
  const bool hurts = d <= kHitRange && HEALTH >= 0;  // what the match's statistics count
  bool killed = false;
  if (d <= kHitRange) {
    target = location;
    HEALTH -= damage;
    if (d > kFarHit) shootDistance = d;
    if (auto* flinch = getComponent<HitReaction>(); flinch && HEALTH >= 0) flinch->Hit(direction);
  }
  // Set even when the shot came from beyond kHitRange and cost no health.
  action = true;
  Rng& rng = engine().random();
  const Vec3 at = head ? head->position() : transform().position();
  // Two separate draws, so one hit can play both clips, one or neither.
  if (rng.range(0, 5) == 1) engine().audio().playClipAtPoint(painClip1, at, 2);
  if (rng.range(0, 5) == 3) engine().audio().playClipAtPoint(painClip2, at, 2);
  // The die parameter is 0 until the first lethal hit sets it to 1 or 2, so later hits on the body
  // do not start a second death or report another kill.
  if (HEALTH < 0 && anim && anim->getInteger(kDie) == 0 && Ai && Ai->enabled()) {
    anim->setLayerWeight(1, 0);
    anim->setLayerWeight(2, 0);
    anim->setInteger(kDie, angleZ > 0 ? 1 : 2);
    startRoutine(die());
    engine().audio().playClipAtPoint(DyingClip, at, 1);
    dropWeapon();
    killed = true;
    reportKill();
  }
  // Only the player's shots hurt enemies.
  if (hurts || killed)
    if (MatchStats* stats = MatchStats::of(tar ? &tar->object() : world().find("Player")))
      stats->DamageDealt(hurts ? damage : 0, killed);
}

// Compares height alone: any point level with the head or above it counts, and without a head none
// does.
bool AIController::isHead(Vec3 location) const {
  return head && location.y >= head->position().y;
}

void AIController::reportKill() {
  auto* feed = world().findObjectOfType<KillFeed>();
  if (!feed) return;
  // Stays empty if the player, its ShootBehaviour or an active weapon is missing; the kill is
  // still reported.
  std::string icon;
  if (SceneObject* player = tar ? &tar->object() : world().find("Player"))
    if (auto* shooting = player->getComponent<ShootBehaviour>())
      if (const InteractiveWeapon* w = shooting->active()) icon = w->sprite;
  feed->Killed(object().name, coin, icon);
}

Routine AIController::die() {
  halt();
  if (AimIk) AimIk->setEnabled(false);
  if (rig) rig->setIsKinematic(true);
  co_await seconds(kPayDelay);
  // The capsule stays enabled for the first 5 s after death.
  if (auto* capsule = object().getComponentInChildren<CapsuleCollider>())
    capsule->setEnabled(false);
  PayCoin();
  co_await seconds(kRemoveDelay);
  world().destroy(object());
}

void AIController::PayCoin() {
  if (coinPaid) return;
  // Set before sending, so payment is attempted only once even if nothing accepts the coins.
  coinPaid = true;
  // By name: the match controller counts enemies, so it cannot be a library below them.
  SceneObject* match = world().find("GameController");
  // A result of 0 is treated like a missing controller: nothing took the message.
  if (!match || match->sendMessage("addCoin", coin) == 0)
    Log::error(object().name + ": no GameController to pay " + std::to_string(coin) + " coins");
}

void AIController::dropWeapon() {
  if (!OwnWeapon) return;
  // Detached so that the weapon is not destroyed together with the enemy.
  OwnWeapon->transform().setParent(nullptr, true);
  // A dancer that is later killed comes here twice, so a body is added only if there is none.
  if (!OwnWeapon->getComponent<Rigidbody>()) OwnWeapon->addComponent<Rigidbody>();
}

void AIController::halt() {
  // Stopped, not switched off: a switched-off agent would spare a dancer its death.
  if (!Ai) return;
  Ai->setIsStopped(true);
  Ai->resetPath();
}

void AIController::Dance() {
  halt();
  if (anim) {
    anim->crossFade("Dance", 0.1f);
    anim->setInteger(kWeapon, 0);
    anim->setBool(kAim, false);
  }
  // Comes before the push, which needs the Rigidbody added here.
  dropWeapon();
  if (OwnWeapon)
    if (auto* body = OwnWeapon->getComponentInChildren<Rigidbody>()) body->addForce(kWeaponPush);
  if (AimIk) AimIk->setEnabled(false);
  setEnabled(false);
}

}  // namespace zf
