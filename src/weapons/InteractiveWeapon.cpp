/*
 * Takes a weapon through lying on the ground, being listed for pick-up, being carried and being
 * dropped. Once the pick-up list is known, a one-time setup adds the body and trigger and finds
 * the player and the HUD; each tick then adds or removes the list button by the player's distance.
 * A click hands the weapon to the player's ShootBehaviour and makes its body kinematic, which is
 * how later ticks know it is carried. Dropping undoes this and remembers where the player stood.
 * Shooting and reloading move rounds between magazine, reserve and HUD.
 */
#include "weapons/InteractiveWeapon.h"

#include "core/audio/AudioSource.h"
#include "core/engine/Engine.h"
#include "core/kit/KitNames.h"
#include "core/kit/WeaponPanel.h"
#include "core/math/Math.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/Collider.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/SphereCollider.h"
#include "core/reflect/Enum.h"
#include "stats/MatchStats.h"
#include "weapons/PickupList.h"
#include "weapons/ShootBehaviour.h"

namespace zf {

ZF_ENUM(InteractiveWeapon::BulletType, {{"Ammo_9", InteractiveWeapon::Ammo_9},
                                        {"Ammo_45", InteractiveWeapon::Ammo_45},
                                        {"Ammo_556", InteractiveWeapon::Ammo_556},
                                        {"Ammo_762", InteractiveWeapon::Ammo_762},
                                        {"Ammo_12Guage", InteractiveWeapon::Ammo_12Guage}});
ZF_ENUM(InteractiveWeapon::WeaponType, {{"NONE", InteractiveWeapon::NONE},
                                        {"SHORT", InteractiveWeapon::SHORT},
                                        {"LONG", InteractiveWeapon::LONG}});
ZF_ENUM(InteractiveWeapon::WeaponMode, {{"SEMI", InteractiveWeapon::SEMI},
                                        {"BURST", InteractiveWeapon::BURST},
                                        {"AUTO", InteractiveWeapon::AUTO}});

ZF_REGISTER(InteractiveWeapon) {
  r.field("label", &InteractiveWeapon::label)
      .field("shotSound", &InteractiveWeapon::shotSound)
      .field("reloadSound", &InteractiveWeapon::reloadSound)
      .field("pickSound", &InteractiveWeapon::pickSound)
      .field("dropSound", &InteractiveWeapon::dropSound)
      .field("sprite", &InteractiveWeapon::sprite)
      .field("shotRateFactor", &InteractiveWeapon::shotRateFactor)
      .field("bulletDamage", &InteractiveWeapon::bulletDamage)
      .field("recoilAngle", &InteractiveWeapon::recoilAngle)
      // "type" names the class in scene files, so the slot kind goes by another name there.
      .field("weaponType", &InteractiveWeapon::type)
      .field("mode", &InteractiveWeapon::mode)
      .field("bulletType", &InteractiveWeapon::bulletType)
      .field("burstSize", &InteractiveWeapon::burstSize)
      .field("mag", &InteractiveWeapon::mag)
      .field("totalBullets", &InteractiveWeapon::totalBullets)
      .field("fullMag", &InteractiveWeapon::fullMag)
      .field("maxBullets", &InteractiveWeapon::maxBullets)
      .field("player", &InteractiveWeapon::player)
      .field("playerInventory", &InteractiveWeapon::playerInventory)
      .field("interactiveRadius", &InteractiveWeapon::interactiveRadius)
      .field("col", &InteractiveWeapon::col)
      .field("rbody", &InteractiveWeapon::rbody)
      .field("weaponHud", &InteractiveWeapon::weaponHud)
      .field("pickable", &InteractiveWeapon::pickable)
      .field("PickViewRoot", &InteractiveWeapon::PickViewRoot)
      .field("ButtomSample", &InteractiveWeapon::ButtomSample)
      .field("button", &InteractiveWeapon::button)
      .field("ItemView", &InteractiveWeapon::ItemView)
      .field("icon", &InteractiveWeapon::icon)
      .field("showDist", &InteractiveWeapon::showDist)
      .field("show", &InteractiveWeapon::show)
      .method("OnClick", &InteractiveWeapon::OnClick)
      .method("Drop", &InteractiveWeapon::Drop)
      .method("Toggle", &InteractiveWeapon::Toggle)
      .method("UpdateHud", &InteractiveWeapon::UpdateHud)
      .method("Shoot", &InteractiveWeapon::Shoot)
      .method("StartReload", &InteractiveWeapon::StartReload)
      .method("EndReload", &InteractiveWeapon::EndReload)
      .method("getMag", &InteractiveWeapon::getMag)
      .method("getBullet", &InteractiveWeapon::getBullet)
      .method("setBullet", &InteractiveWeapon::setBullet)
      .method("ResetBullets", &InteractiveWeapon::ResetBullets)
      .method("Delete", &InteractiveWeapon::Delete);
}

namespace {
// Radius of the trigger sphere; the listing in onUpdate goes by showDist instead.
constexpr float kInteractiveRadius = 2;
constexpr float kNearPlayer = 5;  // the collision sound plays only this close to the player
}  // namespace

void InteractiveWeapon::onCreate() {
  // If the list is not assigned yet, onUpdate looks for it and runs setup later.
  if (PickViewRoot && ButtomSample) setup();
}

void InteractiveWeapon::setup() {
  // Comes before the guard so that a repeated call, made when the list had to be found again,
  // refreshes ItemView without adding a second body and trigger.
  ItemView = pickup::contentOf(*PickViewRoot);
  if (m_setUp) return;
  m_setUp = true;
  SceneObject& self = object();
  // The label becomes the object's name, which onUpdate passes to the list button.
  self.name = label;
  self.setLayer(Physics::kIgnoreRaycastLayer);
  for (Transform* child : self.transform().children())
    child->object().setLayer(Physics::kIgnoreRaycastLayer);
  player = world().find("Player");
  playerInventory = player ? player->getComponent<ShootBehaviour>() : nullptr;
  SceneObject* hud = world().find(kit::kScreenHudName);
  if (!hud) Log::error("No ScreenHUD canvas found. Create ScreenHUD inside the GameController");
  weaponHud = hud ? hud->getComponent<WeaponPanel>() : nullptr;
  col = self.getComponentInChildren<BoxCollider>();
  // Needs col from the line above, because the sphere is centred on that box.
  addTriggerSphere();
  rbody = &self.addComponent<Rigidbody>();
  if (type == NONE) {
    Log::warning("Set correct weapon slot ( 1 - small/ 2- big)");
    type = SHORT;
  }
  if (!self.transform().find("muzzle"))
    Log::error(self.name +
               " muzzle is not present. Create a game object named 'muzzle' as a child of this "
               "game object");
  // The starting counts become the limits: a weapon placed with 30 and 90 reloads up to 30, and
  // ResetBullets brings the reserve back to 90.
  fullMag = mag;
  maxBullets = totalBullets;
}

// Runs at setup and again on each drop, since OnClick destroys the sphere when the weapon is
// taken.
void InteractiveWeapon::addTriggerSphere() {
  auto& sphere = object().addComponent<SphereCollider>();
  sphere.setIsTrigger(true);
  sphere.setRadius(kInteractiveRadius);
  // The box can sit on a child with its own transform, so its centre passes through world space.
  // Without a box the sphere keeps its default centre.
  if (col) {
    // The box's centre, in this object's space.
    const Vec3 centre = col->transform().transformPoint(col->center());
    sphere.setCenter(transform().inverseTransformPoint(centre));
  }
  interactiveRadius = &sphere;
}

void InteractiveWeapon::onUpdate() {
  // Until both references are set nothing below runs. The tick that finds them also runs setup,
  // and the distance test begins on the next one.
  if (!PickViewRoot || !ButtomSample) {
    pickup::findList(world(), PickViewRoot, ButtomSample);
    if (PickViewRoot && ButtomSample) setup();
    return;
  }
  if (!player) return;
  const Vec3 at = player->transform().position();
  // Just dropped: the player must step away from where it let go before the weapon is listed
  // again; the weapon's own fall from the holster does not count as stepping away.
  if (m_droppedAt && math::distance(at, *m_droppedAt) <= showDist) return;
  // Reached once the player is farther than showDist from the drop spot, or when there was no
  // drop. Clearing the spot ends the wait for good, even if the player walks back to it.
  m_droppedAt.reset();
  const float d = math::distance(transform().position(), at);
  // At exactly showDist neither branch runs, so the listing stays as it is.
  if (d < showDist && !show) {
    // Returns before show is set, so a carried weapon is not listed however near it is.
    if (rbody && rbody->isKinematic()) return;  // carried
    // Decided once, when the listing begins; OnClick returns at once while this is false.
    pickable = playerInventory && playerInventory->isActiveAndEnabled();
    if (ItemView) {
      // The button's callback holds this reference and tests it before calling OnClick, rather
      // than relying on a bare this.
      Ref<InteractiveWeapon> self(this);
      button =
          &pickup::addButton(*PickViewRoot, *ButtomSample, *ItemView, object().name, icon, [self] {
            if (self) self->OnClick();
          });
    }
    show = true;
  } else if (d > showDist && show) {
    // OnClick leaves show set, so after a drop this branch has to run before the weapon can be
    // listed again.
    Delete();
    show = false;
    pickable = false;
  }
}

void InteractiveWeapon::OnClick() {
  if (!pickable || !m_setUp) return;
  // A kinematic body is no longer moved by gravity or contacts, so the weapon can follow its
  // carrier.
  if (rbody) rbody->setIsKinematic(true);
  if (col) col->setEnabled(false);
  if (playerInventory) playerInventory->AddWeapon(*this);
  if (interactiveRadius) world().destroy(*interactiveRadius);
  interactiveRadius = nullptr;
  Toggle(true);
  // Makes a second click stop at the check at the top, before the weapon is added to the inventory
  // and counted as loot again.
  pickable = false;
  Delete();
  if (MatchStats* stats = MatchStats::of(player.get())) stats->LootTaken(MatchStats::Weapon);
}

void InteractiveWeapon::Drop() {
  // Starts the wait in onUpdate; without it the weapon could be listed again right at the player's
  // feet.
  if (player) m_droppedAt = player->transform().position();
  object().setActive(true);
  // Raises the weapon by one unit before its body is handed back to the physics.
  transform().setPosition(transform().position() + vec3::up * 1.0f);
  if (rbody) {
    rbody->setIsKinematic(false);
    // From rest: the speed a carried (kinematic) body had following the hand would fling it.
    rbody->setVelocity({0, 0, 0});
    rbody->setAngularVelocity({0, 0, 0});
  }
  transform().setParent(nullptr, true);
  addTriggerSphere();
  if (col) col->setEnabled(true);
  if (weaponHud) weaponHud->Hide();
}

// The pick sound belongs to showing only, while the counts go to the panel in both cases.
void InteractiveWeapon::Toggle(bool active) {
  if (active) engine().audio().playClipAtPoint(pickSound, transform().position(), 0.5f);
  if (weaponHud) {
    if (active)
      weaponHud->Show();
    else
      weaponHud->Hide();
  }
  UpdateHud();
}

void InteractiveWeapon::UpdateHud() {
  if (weaponHud) weaponHud->UpdateWeaponHud(sprite, mag, fullMag, totalBullets);
}

bool InteractiveWeapon::Shoot() {
  // An empty magazine leaves the counts and the HUD untouched; the reserve is never drawn on here,
  // only by StartReload.
  if (mag <= 0) return false;
  --mag;
  UpdateHud();
  return true;
}

// Moves the rounds at once and returns false when there is nothing to move. With fullMag 30, mag
// 12 and 50 in reserve, 18 move and 32 remain; with 10 in reserve, mag ends at 22 and the reserve
// at 0. The panel is not refreshed here, so the new counts show at the next UpdateHud.
bool InteractiveWeapon::StartReload() {
  if (mag == fullMag || totalBullets == 0) return false;
  const int need = fullMag - mag;
  if (totalBullets >= need) {
    mag = fullMag;
    totalBullets -= need;
  } else {
    mag += totalBullets;
    totalBullets = 0;
  }
  return true;
}

// Both limits come from setup, so this restores the counts the weapon began with, again without
// refreshing the panel.
void InteractiveWeapon::ResetBullets() {
  mag = fullMag;
  totalBullets = maxBullets;
}

// Removes the weapon's button from the pick-up list, not the weapon itself.
void InteractiveWeapon::Delete() {
  pickup::removeButton(button, PickViewRoot.get(), ItemView.get());
}

void InteractiveWeapon::onCollisionEnter(const Collision& c) {
  // Touching the player makes no sound, and a weapon whose setup has not found a player stays
  // silent.
  if (!player || &c.object() == player.get()) return;
  if (math::distance(transform().position(), player->transform().position()) <= kNearPlayer)
    engine().audio().playClipAtPoint(dropSound, transform().position(), 0.5f);
}

}  // namespace zf
