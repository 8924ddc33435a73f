/*
 * Turns the fire, reload, drop and change buttons into weapon actions and paces the shots. Each
 * tick onUpdate takes at most one action, then lets ShotDecay run the timer, which may itself call
 * ShootWeapon for the next automatic or burst shot. ShootWeapon spends the round, casts the ray
 * through hitTest and restarts the timer. These methods share activeWeapon, burstShotCount,
 * shotDecay and isShotAlive. Slot switches go through ChangeWeapon, which keeps the mounts, the
 * muzzle, the animator and the crosshair in step with activeWeapon.
 */
#include "weapons/ShootBehaviour.h"

#include <exception>

#include "core/anim/Animator.h"
#include "core/audio/AudioSource.h"
#include "core/engine/Engine.h"
#include "core/kit/HealthManager.h"
#include "core/math/Math.h"
#include "hud/HitMarker.h"
#include "player/AimBehaviour.h"
#include "player/BasicBehaviour.h"
#include "player/ThirdPersonOrbitCam.h"
#include "record/SavePlayerData.h"
#include "stats/MatchStats.h"

namespace zf {

ZF_REGISTER(ShootBehaviour) {
  r.field("shootButton", &ShootBehaviour::shootButton)
      .field("changeButton", &ShootBehaviour::changeButton)
      .field("reloadButton", &ShootBehaviour::reloadButton)
      .field("dropButton", &ShootBehaviour::dropButton)
      .field("aimCrosshair", &ShootBehaviour::aimCrosshair)
      .field("shootCrosshair", &ShootBehaviour::shootCrosshair)
      .field("muzzleFlash", &ShootBehaviour::muzzleFlash)
      .field("shot", &ShootBehaviour::shot)
      .field("sparks", &ShootBehaviour::sparks)
      .field("blood", &ShootBehaviour::blood)
      .field("bulletHole", &ShootBehaviour::bulletHole)
      .field("maxBulletHoles", &ShootBehaviour::maxBulletHoles)
      .field("shotErrorRate", &ShootBehaviour::shotErrorRate)
      .field("armsRotation", &ShootBehaviour::armsRotation)
      .field("LeftArmShortAim", &ShootBehaviour::LeftArmShortAim)
      .field("RightHandCover", &ShootBehaviour::RightHandCover)
      .field("activeWeapon", &ShootBehaviour::activeWeapon)
      .field("weaponTypeInt", &ShootBehaviour::weaponTypeInt)
      .field("changeWeaponTrigger", &ShootBehaviour::changeWeaponTrigger)
      .field("shootingTrigger", &ShootBehaviour::shootingTrigger)
      .field("weapons", &ShootBehaviour::weapons)
      .field("coveringBool", &ShootBehaviour::coveringBool)
      .field("aimBool", &ShootBehaviour::aimBool)
      .field("reloadBool", &ShootBehaviour::reloadBool)
      .field("isAiming", &ShootBehaviour::isAiming)
      .field("gunMuzzle", &ShootBehaviour::gunMuzzle)
      .field("hips", &ShootBehaviour::hips)
      .field("spine", &ShootBehaviour::spine)
      .field("chest", &ShootBehaviour::chest)
      .field("rightHand", &ShootBehaviour::rightHand)
      .field("leftArm", &ShootBehaviour::leftArm)
      .field("initialRootRotation", &ShootBehaviour::initialRootRotation)
      .field("initialHipsRotation", &ShootBehaviour::initialHipsRotation)
      .field("initialSpineRotation", &ShootBehaviour::initialSpineRotation)
      .field("initialChestRotation", &ShootBehaviour::initialChestRotation)
      .field("shotDecay", &ShootBehaviour::shotDecay)
      .field("originalShotDecay", &ShootBehaviour::originalShotDecay)
      .field("bulletHoles", &ShootBehaviour::bulletHoles)
      .field("bulletHoleSlot", &ShootBehaviour::bulletHoleSlot)
      .field("burstShotCount", &ShootBehaviour::burstShotCount)
      .field("aimBehaviour", &ShootBehaviour::aimBehaviour)
      .field("originalCrosshair", &ShootBehaviour::originalCrosshair)
      .field("shotMask", &ShootBehaviour::shotMask)
      .field("isShooting", &ShootBehaviour::isShooting)
      .field("isChangingWeapon", &ShootBehaviour::isChangingWeapon)
      .field("isShotAlive", &ShootBehaviour::isShotAlive)
      .field("GunHolder", &ShootBehaviour::GunHolder)
      .field("RfileHolder", &ShootBehaviour::RfileHolder)
      .field("PistolHolder", &ShootBehaviour::PistolHolder)
      .field("playerData", &ShootBehaviour::playerData)
      .field("armY", &ShootBehaviour::armY)
      .field("hitMarker", &ShootBehaviour::hitMarker)
      .method("SelectWeapon", &ShootBehaviour::SelectWeapon)
      .method("getCurrentBulletType", &ShootBehaviour::getCurrentBulletType)
      .method("GetBullets", &ShootBehaviour::GetBullets)
      .method("FillBullets", &ShootBehaviour::FillBullets)
      .method("dropWeapon", &ShootBehaviour::dropWeapon)
      .method("getWeaponId", &ShootBehaviour::getWeaponId)
      .method("ChangeWeapon", &ShootBehaviour::ChangeWeapon)
      .method("ShootWeapon", &ShootBehaviour::ShootWeapon)
      .method("ShotDecay", &ShootBehaviour::ShotDecay)
      .method("SetWeaponCrosshair", &ShootBehaviour::SetWeaponCrosshair)
      .method("EndReloadWeapon", &ShootBehaviour::EndReloadWeapon);
}

namespace {
// `weapons` is indexed by slot and must keep this length; slot 0 is the empty hand.
constexpr int kSlots = 3;
constexpr float kShotRange = 500;
constexpr const char* kIgnoreShot = "Ignore Shot";

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}
}  // namespace

Animator* ShootBehaviour::anim() const {
  return behaviourManager ? behaviourManager->GetAnim() : nullptr;
}

// Null for the empty hand, for an index out of range and for a slot with no weapon in it, so
// callers need just one check.
InteractiveWeapon* ShootBehaviour::active() const {
  if (activeWeapon < 1 || activeWeapon >= static_cast<int>(weapons.size())) return nullptr;
  return weapons[static_cast<std::size_t>(activeWeapon)].get();
}

void ShootBehaviour::onStart() {
  playerData = world().findObjectOfType<SavePlayerData>();
  hitMarker = world().findObjectOfType<HitMarker>();
  aimBehaviour = getComponent<AimBehaviour>();
  weaponTypeInt = Animator::stringToHash("Weapon");
  changeWeaponTrigger = Animator::stringToHash("ChangeWeapon");
  shootingTrigger = Animator::stringToHash("Shooting");
  coveringBool = Animator::stringToHash("Cover");
  aimBool = Animator::stringToHash("Aim");
  reloadBool = Animator::stringToHash("Reload");
  // Weapons taken up before this first tick keep their slots.
  weapons.resize(kSlots);
  if (Animator* a = anim()) {
    hips = a->getBoneTransform(HumanBodyBones::Hips);
    spine = a->getBoneTransform(HumanBodyBones::Spine);
    chest = a->getBoneTransform(HumanBodyBones::Chest);
    rightHand = a->getBoneTransform(HumanBodyBones::RightHand);
    leftArm = a->getBoneTransform(HumanBodyBones::LeftUpperArm);
  }
  if (hips && hips->parent()) initialRootRotation = hips->parent()->localEulerAngles();
  if (hips) initialHipsRotation = hips->localEulerAngles();
  if (spine) initialSpineRotation = spine->localEulerAngles();
  if (chest) initialChestRotation = chest->localEulerAngles();
  if (aimBehaviour) originalCrosshair = aimBehaviour->crosshair;
  shotDecay = originalShotDecay;
  // Every layer except Ignore Raycast, where the weapons themselves lie. The second layer is
  // cleared only if the project defines it, since a shift by a negative index is undefined.
  shotMask = ~(1 << Physics::kIgnoreRaycastLayer);
  if (const int ignoreShot = engine().physics().nameToLayer(kIgnoreShot); ignoreShot >= 0)
    shotMask &= ~(1 << ignoreShot);
}

int ShootBehaviour::SelectWeapon(int id) {
  // Read first, because ChangeWeapon overwrites activeWeapon. The slot that ends up active can
  // differ from `id` when that slot is empty.
  const int before = activeWeapon;
  ChangeWeapon(activeWeapon, id);
  return before;
}

int ShootBehaviour::getCurrentBulletType() const {
  const InteractiveWeapon* w = active();
  return w ? w->bulletType : 0;
}

int ShootBehaviour::GetBullets() const {
  const InteractiveWeapon* w = active();
  return w ? w->totalBullets : 0;
}

void ShootBehaviour::FillBullets(int n) {
  if (InteractiveWeapon* w = active()) w->totalBullets = n;
}

// Without a holder the weapon stays under its present parent, but its local position and rotation
// are still zeroed.
void ShootBehaviour::mount(InteractiveWeapon& w, Transform* holder) {
  Transform& t = w.transform();
  if (holder) t.setParent(holder, false);
  t.setLocalPosition({0, 0, 0});
  t.setLocalRotation(kIdentity);
}

void ShootBehaviour::AddWeapon(InteractiveWeapon& w) {
  mount(w, GunHolder.get());
  const auto it = slotMap.find(w.type);
  if (it == slotMap.end()) return;
  const int slot = it->second;
  auto& entry = weapons[static_cast<std::size_t>(slot)];
  // The slot's former weapon is let go before its entry is overwritten, as the entry is what leads
  // to it here. Adding the same weapon again must not drop it.
  if (entry && entry.get() != &w) entry->Drop();
  entry = &w;
  // If the slot was already active, as when one long weapon replaces another, this is
  // ChangeWeapon(2, 2): the new weapon is holstered and drawn again at once, and no change
  // animation is triggered.
  ChangeWeapon(activeWeapon, slot);
}

// Puts the old weapon in its holster, then draws the new one. The order matters when both are the
// same slot: the weapon has to end up in the hand and switched on.
void ShootBehaviour::ChangeWeapon(int oldWeapon, int newWeapon) {
  if (oldWeapon >= 1 && oldWeapon < kSlots)
    if (InteractiveWeapon* w = weapons[static_cast<std::size_t>(oldWeapon)].get()) {
      mount(*w, startsWith(w->name(), "Pistol") ? PistolHolder.get() : RfileHolder.get());
      // While this is null, sounds are played from the weapon's own position.
      gunMuzzle = nullptr;
      w->Toggle(false);
    }
  if (newWeapon < 0 || newWeapon >= kSlots) newWeapon = 0;
  // Skips empty slots upwards and stops at 0 at the latest. With only a long weapon, a request for
  // 1 gives 2; with only a short one, a request for 2 wraps round to 0, the empty hand.
  while (newWeapon >= 1 && !weapons[static_cast<std::size_t>(newWeapon)])
    newWeapon = (newWeapon + 1) % kSlots;
  InteractiveWeapon* next =
      newWeapon >= 1 ? weapons[static_cast<std::size_t>(newWeapon)].get() : nullptr;
  if (next) {
    mount(*next, GunHolder.get());
    gunMuzzle = next->transform().find("muzzle");
    next->Toggle(true);
  }
  activeWeapon = newWeapon;
  // The animator hears only of real slot changes; the weapon type it receives is 0 for the empty
  // hand.
  if (newWeapon != oldWeapon)
    if (Animator* a = anim()) {
      a->setTrigger(changeWeaponTrigger);
      a->setInteger(weaponTypeInt, next ? static_cast<int>(next->type) : 0);
    }
  SetWeaponCrosshair(newWeapon > 0);
}

void ShootBehaviour::SetWeaponCrosshair(bool armed) {
  if (aimBehaviour) aimBehaviour->crosshair = armed ? aimCrosshair : originalCrosshair;
}

void ShootBehaviour::dropWeapon() {
  const int slot = activeWeapon;
  // ChangeWeapon finds the weapon through its slot to holster it and switch it off, so the slot is
  // emptied only at the end.
  ChangeWeapon(slot, 0);
  if (slot < 1 || slot >= kSlots) return;
  auto& entry = weapons[static_cast<std::size_t>(slot)];
  if (entry) entry->Drop();
  entry = nullptr;
}

void ShootBehaviour::EndReloadWeapon() {
  // ShootWeapon refuses to fire while this bool is set, so clearing it is what allows shots again
  // after a reload.
  if (Animator* a = anim()) a->setBool(reloadBool, false);
  if (InteractiveWeapon* w = active()) w->UpdateHud();
}

void ShootBehaviour::onUpdate() {
  Animator* a = anim();
  const bool fireHeld = engine().input().getButton(shootButton);
  if (!engine().input().getButton("Aim")) isShooting = false;
  if (fireHeld && aimBehaviour) aimBehaviour->Shoot();
  InteractiveWeapon* w = active();
  const bool climbing = a && a->getCurrentStateInfo(0).isTag("Climb");
  // A held automatic trigger starts a new cycle once none runs (after a reload, for one).
  const bool autoHeld = w && w->mode == InteractiveWeapon::AUTO && !isShotAlive;
  // A nonzero burstShotCount blocks a new trigger pull. ShotDecay clears it as soon as the next
  // shot is due for semi-automatic weapons, but only at the end of the cycle for bursts.
  if (fireHeld && (!isShooting || autoHeld) && w && burstShotCount == 0 && !climbing) {
    // Semi-automatic and burst weapons need a press in this very frame; an automatic one may start
    // from a button that is already down.
    if (w->mode == InteractiveWeapon::AUTO || engine().input().getButtonDown(shootButton)) {
      isShooting = true;
      ShootWeapon(activeWeapon);
    }
  } else if (isShooting && !fireHeld) {
    isShooting = false;
  } else if (w && (engine().input().getButtonUp(reloadButton) || w->mag <= 0) &&
             w->mag + w->totalBullets >= 1) {
    // Reached when the reload button is released or the magazine is empty, with at least one round
    // left in all. If no round moves, as with a full magazine, there is neither sound nor
    // animation.
    if (w->StartReload()) {
      const Vec3 at = gunMuzzle ? gunMuzzle->position() : w->transform().position();
      engine().audio().playClipAtPoint(w->reloadSound, at, 0.5f);
      if (a) a->setBool(reloadBool, true);
    }
  } else if (engine().input().getButton(dropButton) && w) {
    // Must come before the switch, while the weapon is still active. It also keeps a weapon
    // dropped in mid-reload from leaving the reload bool set, which would block the next weapon's
    // shots.
    EndReloadWeapon();
    // Kept because ChangeWeapon sets activeWeapon to 0, and the entry still has to be cleared
    // below.
    const int slot = activeWeapon;
    ChangeWeapon(slot, 0);
    w->Drop();
    weapons[static_cast<std::size_t>(slot)] = nullptr;
  } else if (engine().input().getButtonDown(changeButton) && !isChangingWeapon) {
    isChangingWeapon = true;
    // Steps 0, 1, 2 and back to 0, with ChangeWeapon passing over empty slots.
    ChangeWeapon(activeWeapon, (activeWeapon + 1) % kSlots);
  } else if (engine().input().getButtonUp(changeButton)) {
    isChangingWeapon = false;
  }
  // Runs after the actions, so a shot fired in this tick already loses this frame's time from its
  // timer.
  if (isShotAlive) ShotDecay();
  // Read last, so ShootWeapon works with the previous tick's value: a trigger pulled in the frame
  // where aiming begins does not fire yet.
  isAiming = a && a->getBool(aimBool);
}

void ShootBehaviour::ShootWeapon(int slot) {
  if (slot < 1 || slot >= kSlots) return;
  InteractiveWeapon* w = weapons[static_cast<std::size_t>(slot)].get();
  Animator* a = anim();
  // Shoot() takes a round, so it has to be the last test; a shot refused for any other reason then
  // costs no ammunition.
  if (!w || !isAiming || (a && a->getBool(reloadBool)) || !w->Shoot()) return;
  if (MatchStats* stats = MatchStats::of(&object())) stats->ShotFired();
  ++burstShotCount;
  isShooting = true;
  if (a) a->setTrigger(shootingTrigger);
  if (aimBehaviour) aimBehaviour->crosshair = shootCrosshair;
  ThirdPersonOrbitCam* cam = behaviourManager ? behaviourManager->GetCamScript() : nullptr;
  if (cam) cam->recoilAngle = w->recoilAngle;
  // With the default rate of 0.02 the ray strays at most 2 units to either side at 100 units
  // ahead.
  const float r = engine().random().range(-shotErrorRate, shotErrorRate);
  if (Transform* view = behaviourManager ? behaviourManager->playerCamera.get() : nullptr) {
    // Not normalised: the spread is sideways only.
    const Vec3 direction = view->forward() + view->right() * r;
    // A failure while applying the hit is logged and goes no further. The round is already spent,
    // and the sound and the timer restart below must still happen.
    try {
      hitTest(*w, view->position(), direction);
    } catch (const std::exception& e) {
      Log::error(e.what());
    }
  }
  const Vec3 at = gunMuzzle ? gunMuzzle->position() : w->transform().position();
  engine().audio().playClipAtPoint(w->shotSound, at, playerData ? playerData->SFX : 1.0f);
  // Restarting the timer here is what carries automatic and burst fire on. A refused shot never
  // gets this far, so its cycle simply runs out.
  shotDecay = originalShotDecay;
  isShotAlive = true;
}

void ShootBehaviour::hitTest(InteractiveWeapon& w, Vec3 origin, Vec3 direction) {
  RaycastHit hit;
  if (!engine().physics().raycast(origin, direction, hit, kShotRange, shotMask)) {
    // A miss still goes to DrawShoot, with no parent and all effect flags off.
    DrawShoot(&w.object(), {0, 0, 0}, {0, 0, 0}, nullptr, false, false, false);
    return;
  }
  Transform* target = hit.transform();
  if (!target || target == &transform()) return;
  if (hit.compareTag("Enemy")) {
    // Health is looked up on the rigid body's object rather than on the collider that was hit, so
    // several colliders of one body can share a HealthManager.
    Rigidbody* body = hit.rigidbody.get();
    auto* health = body ? body->getComponent<HealthManager>() : nullptr;
    if (!health) {
      Log::error("Shot at " + target->object().name +
                 (body ? ": its rigid body has no HealthManager" : ": it has no rigid body"));
      return;
    }
    // Taken before the damage, so that the marker reports a kill only for the shot that ends the
    // enemy's life, not for later hits on the body.
    const bool wasAlive = health->alive();
    health->TakeDamage(hit.point, direction, w.bulletDamage);
    if (hitMarker) hitMarker->Hit(wasAlive && !health->alive(), health->isHead(hit.point));
    if (MatchStats* stats = MatchStats::of(&object())) stats->EnemyHit();
    DrawShoot(&w.object(), hit.point, hit.normal, target, true, false, true);
  } else {
    DrawShoot(&w.object(), hit.point, hit.normal, target, true, false, false);
  }
}

// Example with frames of 0.02 s and a shotRateFactor of 2: each tick takes 0.04 from 0.5. The
// third tick reaches 0.38 and ends the flash; the fourth reaches 0.34, below the 0.36 limit, and
// the next shot may follow, 0.08 s after the last.
void ShootBehaviour::ShotDecay() {
  InteractiveWeapon* w = active();
  ThirdPersonOrbitCam* cam = behaviourManager ? behaviourManager->GetCamScript() : nullptr;
  if (shotDecay > 0.2f) {
    const float dt = engine().clock().deltaTime();
    shotDecay -= dt * (w ? w->shotRateFactor : 1.0f);
    // Until then the muzzle flash, the shooting crosshair and the full recoil stay as the shot set
    // them.
    if (shotDecay > 0.4f) return;
    SetWeaponCrosshair(activeWeapon > 0);
    if (muzzleFlash) muzzleFlash->setActive(false);
    if (activeWeapon < 1 || !w) return;
    // A tenth of the recoil with the sign reversed: a weapon with 5 now gives -0.5, until the next
    // shot or the end of the cycle.
    if (cam) cam->recoilAngle = w->recoilAngle * -0.1f;
    // At a shotRateFactor of 1 the two extra frames leave at least one tick with the flash off
    // between shots.
    if (shotDecay <= 0.4f - 2 * dt) {
      const bool autoHeld =
          w->mode == InteractiveWeapon::AUTO && engine().input().getButton(shootButton);
      // ShootWeapon has already counted the shot, so a burstSize of 3 goes on at counts 1 and 2
      // and stops at 3. The button is not checked: a burst runs on after release, while automatic
      // fire stops.
      const bool burstLeft = w->mode == InteractiveWeapon::BURST && burstShotCount < w->burstSize;
      if (autoHeld || burstLeft)
        ShootWeapon(activeWeapon);
      else if (w->mode != InteractiveWeapon::BURST)
        burstShotCount = 0;
    }
  } else {
    // Lets onUpdate start a new cycle for an automatic trigger that is still held, and frees a
    // finished burst for the next press.
    isShotAlive = false;
    if (cam) cam->recoilAngle = 0;
    burstShotCount = 0;
  }
}

}  // namespace zf
