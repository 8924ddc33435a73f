#pragma once
// The player's world with its arsenal: the player of PlayerWorld with the aiming, shooting and
// health behaviours, hand mount and holsters, a camera at the shoulder looking along +z, the HUD's
// weapon panel, the pick-up list the weapons look for, effect templates, and weapons and targets
// made to measure.
#include <string>

#include "core/kit/TargetDummy.h"
#include "core/kit/WeaponPanel.h"
#include "health/PlayerHealthManager.h"
#include "player/AimBehaviour.h"
#include "support/game/PlayerWorld.h"
#include "weapons/InteractiveWeapon.h"
#include "weapons/ShootBehaviour.h"

namespace zf::test {

struct WeaponSpec {
  std::string label = "Rifle";
  InteractiveWeapon::WeaponType type = InteractiveWeapon::LONG;
  InteractiveWeapon::WeaponMode mode = InteractiveWeapon::SEMI;
  InteractiveWeapon::BulletType bullets = InteractiveWeapon::Ammo_556;
  int mag = 30;
  int reserve = 90;
  int burstSize = 0;
  float damage = 10;
  float rate = 1;
};

class ArsenalWorld : public PlayerWorld {
 protected:
  PlayerRig rig;
  AimBehaviour* aim = nullptr;
  ShootBehaviour* shooter = nullptr;
  PlayerHealthManager* health = nullptr;
  WeaponPanel* panel = nullptr;
  SceneObject* effects = nullptr;  // holds the inactive effect templates
  // The pick-up list: the panel (inactive while empty), its Content and the button template.
  SceneObject *pickList = nullptr, *pickContent = nullptr, *buttonSample = nullptr;
  Transform *gunHolder = nullptr, *rifleHolster = nullptr, *pistolHolster = nullptr;

  ArsenalWorld();
  // Builds the player at the origin facing +z and lets it settle.
  void spawn();
  // A weapon lying free at `at`, set up.
  InteractiveWeapon& weapon(const WeaponSpec& spec, Vec3 at = {3, 0.2f, 0});
  // Picks a weapon up as its list button would.
  void take(InteractiveWeapon& w);
  // A target dummy (tagged "Enemy", kinematic body) standing at `at`.
  TargetDummy& dummy(Vec3 at);
  // Holds the aim until "Aim" is up and seen by the shooting.
  void raiseAim();
  int activeNamed(const std::string& name) const;  // active objects of that name, anywhere
};

}  // namespace zf::test
