/*
 * Puts loot of different kinds on one scale, so that guns, ammunition, aid kits and helmets can be
 * ranked against each other. A weapon is judged first by whether it has rounds, then by its rating
 * against the gun in the same slot; other loot is told apart by its dynamic type. Nothing is kept
 * between calls: the answers follow from the player's health manager and weapon slots at that
 * moment.
 */
#include "bot/LootValue.h"

#include "health/PlayerHealthManager.h"
#include "weapons/InteractiveWeapon.h"
#include "weapons/ShootBehaviour.h"
#include "loot/AidKit.h"
#include "loot/PickableAmmo.h"
#include "loot/PickableItem.h"

namespace zf::bot {

namespace {
constexpr float kUnarmed = 100;
}  // namespace

int roundsFor(const InteractiveWeapon& w, PlayerHealthManager& health) {
  int carried = 0;
  if (const int* n = health.carried(w.bulletType)) carried = *n;
  return w.mag + w.totalBullets + carried;
}

float weaponRating(const InteractiveWeapon& w) {
  // Damage a second, with held-down fire counted up: the autopilot's thumb is steadiest on it.
  const float rate = w.bulletDamage * w.shotRateFactor;
  return w.mode == InteractiveWeapon::AUTO ? rate * 1.5f : rate;
}

float weaponValue(const InteractiveWeapon& w, PlayerHealthManager& health,
                  const ShootBehaviour& shooting) {
  // Guns without rounds do not count, so a player carrying only empty ones is still unarmed.
  bool armed = false;
  for (const auto& carried : shooting.weapons)
    if (carried && roundsFor(*carried, health) > 0) armed = true;
  if (roundsFor(w, health) <= 0) return 0;
  if (!armed) return kUnarmed;
  const auto slot = shooting.slotMap.find(w.type);
  if (slot == shooting.slotMap.end()) return 0;
  const auto index = static_cast<std::size_t>(slot->second);
  const InteractiveWeapon* held =
      index < shooting.weapons.size() ? shooting.weapons[index].get() : nullptr;
  // A rating of 80 for an empty or spent slot gives 20 + 80 / 4 = 40.
  if (!held || roundsFor(*held, health) <= 0) return 20 + weaponRating(w) / 4;
  const float better = weaponRating(w) - weaponRating(*held);
  // Ratings of 80 against 60 give 10; a lead of 1 or less gives 0, so near equals are not swapped.
  return better > 1 ? better / 2 : 0;
}

float lootValue(const LootItem& item, PlayerHealthManager& health, const ShootBehaviour& shooting) {
  if (const auto* ammo = dynamic_cast<const PickableAmmo*>(&item)) {
    bool fits = false;
    for (const auto& w : shooting.weapons)
      if (w && w->bulletType == ammo->bulletType) fits = true;
    if (!fits) return 0;
    const int* carried = health.carried(ammo->bulletType);
    const int room = PlayerHealthManager::ammoCap(ammo->bulletType) - (carried ? *carried : 0);
    // At least half the pack must fit under the cap: 30 rounds need room for 15.
    if (room < ammo->Ammo / 2) return 0;
    return carried && *carried < 60 ? 15 : 6;
  }
  if (dynamic_cast<const AidKit*>(&item)) {
    if (health.Aidkits >= 5) return 0;
    return health.Aidkits == 0 ? 12 : 6;
  }
  if (const auto* piece = dynamic_cast<const PickableItem*>(&item)) {
    if (piece->itemT != PickableItem::Helmet) return 0;  // a bag only shows
    return static_cast<float>(piece->itemHealth) > health.ExtraHelth + 1 ? 10 : 0;
  }
  return 0;
}

}  // namespace zf::bot
