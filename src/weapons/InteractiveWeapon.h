#pragma once
// A weapon lying in the level or carried by the player: its ammunition kind, fire mode, magazine
// and reserve, damage, recoil and sounds, and how it is picked up, dropped, reloaded and shown on
// the weapon panel. A free weapon has a moving rigid body, its own box collider and a trigger
// sphere of radius 2; a carried one is kinematic, its collider off, no sphere, parented to the
// player's hand mount or a holster. Weapons sit on "Ignore Raycast", so shots pass through them.
//
// Shots take rounds from `mag`, reloads move rounds from `totalBullets` into `mag`, and the
// player's carried ammunition sets `totalBullets` when it is 0.
#include <optional>
#include <string>

#include "core/engine/Engine.h"
#include "core/object/Reflection.h"

namespace zf {

class BoxCollider;
class Rigidbody;
class ShootBehaviour;
class SphereCollider;
class WeaponPanel;

class InteractiveWeapon : public Behaviour {
  ZF_COMPONENT(InteractiveWeapon, Behaviour)
 public:
  enum BulletType : int { Ammo_9 = 0, Ammo_45 = 1, Ammo_556 = 2, Ammo_762 = 3, Ammo_12Guage = 4 };
  enum WeaponType : int { NONE = 0, SHORT = 1, LONG = 2 };
  enum WeaponMode : int { SEMI = 0, BURST = 1, AUTO = 2 };

  // In declaration order.
  std::string label;  // the object's name from setup; "Pistol..." goes to the pistol holster
  Asset<AudioClip> shotSound, reloadSound, pickSound, dropSound;
  std::string sprite;           // a sprite asset for the weapon panel
  float shotRateFactor = 1.0f;  // how fast the shot-decay timer runs down
  float bulletDamage = 10.0f;
  float recoilAngle = 0;  // degrees added to the orbit camera's vertical angle per shot
  WeaponType type = NONE;
  WeaponMode mode = SEMI;
  BulletType bulletType = Ammo_9;
  int burstSize = 0;
  int mag = 0;
  int totalBullets = 0;
  int fullMag = 0;     // mag at setup
  int maxBullets = 0;  // totalBullets at setup
  Ref<SceneObject> player;
  Ref<ShootBehaviour> playerInventory;
  Ref<SphereCollider> interactiveRadius;
  Ref<BoxCollider> col;
  Ref<Rigidbody> rbody;
  Ref<WeaponPanel> weaponHud;
  // The pick-up list.
  bool pickable = false;  // a tap may take the weapon
  Ref<SceneObject> PickViewRoot;
  Ref<SceneObject> ButtomSample;
  Ref<SceneObject> button;
  Ref<SceneObject> ItemView;
  std::string icon;
  float showDist = 2.0f;  // reach
  bool show = false;      // in reach of the player

  // Picks the weapon up (its pick-up list button). Nothing unless pickable.
  void OnClick();
  // Puts the weapon back into the level, 1 unit above where it was.
  void Drop();
  void Toggle(bool active);
  void UpdateHud();
  // Takes one round; false with an empty magazine.
  bool Shoot();
  // Moves rounds from the reserve into the magazine; false when none moved.
  bool StartReload();
  void EndReload() { UpdateHud(); }
  int getMag() const { return mag; }
  int getBullet() const { return totalBullets; }
  void setBullet(int i) { totalBullets = i; }
  void ResetBullets();
  // Removes this weapon's pick-up list button; hides the list when no other button is left.
  void Delete();

  bool isSetUp() const { return m_setUp; }

  void onCreate() override;
  void onUpdate() override;
  void onCollisionEnter(const Collision& c) override;

 private:
  void setup();
  void addTriggerSphere();
  bool m_setUp = false;
  std::optional<Vec3> m_droppedAt;  // where the player stood when it let go, until it steps away
};

}  // namespace zf
