#pragma once
// The player's weapon holder and trigger: three slots (0 none, 1 short, 2 long), switching,
// dropping, reloading and firing in three modes. One shot-decay timer paces automatic and burst
// fire: each shot restarts it at originalShotDecay, it runs down by frame time × the weapon's
// shotRateFactor, the next automatic or burst shot comes once it has passed 0.4 by two frames,
// and the cycle ends at 0.2. Shots are one ray from the player camera along its view with a
// small sideways spread; objects tagged "Enemy" take the weapon's damage through the
// HealthManager of the hit collider's rigid body.
//
// The shot effects (muzzle particles, tracer, sparks or blood, the bullet-hole pool) and the
// upper-body aiming posture of the IK pass and the late tick live here too.
#include <map>
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "player/GenericBehaviour.h"
#include "weapons/InteractiveWeapon.h"

namespace zf {

class AimBehaviour;
class HitMarker;
class Animator;
class SavePlayerData;

class ShootBehaviour : public GenericBehaviour {
  ZF_COMPONENT(ShootBehaviour, GenericBehaviour)
 public:
  // In declaration order.
  std::string shootButton = "Fire1";
  std::string changeButton = "Change";
  std::string reloadButton = "R";  // reloads on release
  std::string dropButton = "Q";
  Asset<Texture> aimCrosshair, shootCrosshair;
  Ref<SceneObject> muzzleFlash;
  Ref<SceneObject> shot;    // tracer template, cloned at the muzzle per shot
  Ref<SceneObject> sparks;  // impact templates; their clones go under the sparks template's parent
  Ref<SceneObject> blood;
  Asset<Material> bulletHole;
  int maxBulletHoles = 50;
  float shotErrorRate = 0.02f;  // half-width of the sideways spread
  float armsRotation = 8;       // chest pitch while aiming; recomputed at each IK pass
  Vec3 LeftArmShortAim{0, 0, 0};
  Vec3 RightHandCover{0, 0, 0};
  int activeWeapon = 0;
  int weaponTypeInt = 0, changeWeaponTrigger = 0, shootingTrigger = 0;
  std::vector<Ref<InteractiveWeapon>> weapons{nullptr, nullptr, nullptr};  // entry 0 stays empty
  int coveringBool = 0, aimBool = 0, reloadBool = 0;
  bool isAiming = false;  // "Aim", as of the end of the last frame tick
  Ref<Transform> gunMuzzle;
  std::map<int, int> slotMap{{InteractiveWeapon::SHORT, 1}, {InteractiveWeapon::LONG, 2}};
  Ref<Transform> hips, spine, chest, rightHand, leftArm;
  Vec3 initialRootRotation{0, 0, 0}, initialHipsRotation{0, 0, 0};
  Vec3 initialSpineRotation{0, 0, 0}, initialChestRotation{0, 0, 0};
  float shotDecay = 0;
  float originalShotDecay = 0.5f;
  std::vector<Ref<SceneObject>> bulletHoles;
  int bulletHoleSlot = 0;
  int burstShotCount = 0;
  Ref<AimBehaviour> aimBehaviour;
  Asset<Texture> originalCrosshair;  // the unarmed crosshair
  int shotMask = 0;
  bool isShooting = false;        // the fire button was acted on and not yet released
  bool isChangingWeapon = false;  // the change button is down and was acted on
  bool isShotAlive = false;       // a shot cycle runs
  Ref<Transform> GunHolder, RfileHolder, PistolHolder;
  Ref<SavePlayerData> playerData;
  float armY = 0;
  Ref<HitMarker> hitMarker;  // the HUD's, told of every shot that strikes an enemy

  // Switches to slot `id`; answers the slot that was active.
  int SelectWeapon(int id);
  // The active weapon's; these need an armed slot (0 without one).
  int getCurrentBulletType() const;
  int GetBullets() const;
  void FillBullets(int n);
  void dropWeapon();
  int getWeaponId() const { return activeWeapon; }
  void AddWeapon(InteractiveWeapon& w);
  void ChangeWeapon(int oldWeapon, int newWeapon);
  void ShootWeapon(int slot);
  void ShotDecay();
  void SetWeaponCrosshair(bool armed);
  // Animation event at the end of the reload.
  void EndReloadWeapon();
  void DrawShoot(SceneObject* weapon, Vec3 destination, Vec3 targetNormal, Transform* parent,
                 bool placeSparks, bool placeBulletHole, bool BLOOD);

  InteractiveWeapon* active() const;

  void onStart() override;
  void onUpdate() override;
  void onIK(int layer) override;
  void onLateUpdate() override;

 private:
  Animator* anim() const;
  // Parents a weapon to a mount with zero local position and angles.
  static void mount(InteractiveWeapon& w, Transform* holder);
  void placeBulletHole(Vec3 destination, Vec3 normal, Transform* parent);
  void hitTest(InteractiveWeapon& w, Vec3 origin, Vec3 direction);
};

}  // namespace zf
