#pragma once
// What a piece of loot is worth to the player as things stand: 0 for what would not help (a
// second helmet as good as the one worn, ammunition for no weapon carried or already at its
// cap, a sixth aid kit, bags, a weapon no better than the one in its slot), more the more it
// helps. A weapon when unarmed outweighs anything else.
namespace zf {
class InteractiveWeapon;
class LootItem;
class PlayerHealthManager;
class ShootBehaviour;
}  // namespace zf

namespace zf::bot {

float weaponRating(const InteractiveWeapon& w);
float lootValue(const LootItem& item, PlayerHealthManager& health, const ShootBehaviour& shooting);
float weaponValue(const InteractiveWeapon& w, PlayerHealthManager& health,
                  const ShootBehaviour& shooting);

// Rounds the weapon can still fire: its magazine, its reserve and what the player carries of its
// kind.
int roundsFor(const InteractiveWeapon& w, PlayerHealthManager& health);

}  // namespace zf::bot
