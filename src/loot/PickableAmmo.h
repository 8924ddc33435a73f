#pragma once
// A box of one ammunition kind lying in the level; taking it adds its rounds to what the player
// carries of that kind, up to the kind's cap (rounds beyond it are lost).
#include "weapons/InteractiveWeapon.h"
#include "loot/LootItem.h"

namespace zf {

class PickableAmmo : public LootItem {
  ZF_COMPONENT(PickableAmmo, LootItem)
 public:
  InteractiveWeapon::BulletType bulletType = InteractiveWeapon::Ammo_9;
  int Ammo = 20;  // rounds in the box

 protected:
  void take() override;
  MatchStats::Loot kind() const override { return MatchStats::Ammo; }
};

}  // namespace zf
