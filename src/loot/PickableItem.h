#pragma once
// A helmet or a bag lying in the level. Taking a helmet puts on the player's hat-or-helmet model
// ItemID and sets the helmet armour to itemHealth (what armour was left goes); taking a bag puts
// on bag model ItemID. ItemID is the outfit component's list index as it is, not minus 1.
#include "loot/LootItem.h"

namespace zf {

class PickableItem : public LootItem {
  ZF_COMPONENT(PickableItem, LootItem)
 public:
  enum ItemType : int { Helmet = 0, Bag = 1 };

  int ItemID = 0;
  int itemHealth = 100;     // a helmet's armour
  float collHeight = 0.2f;  // rests this high above the ground
  ItemType itemT = Helmet;

 protected:
  void take() override;
  MatchStats::Loot kind() const override {
    return itemT == Bag ? MatchStats::Bag : MatchStats::Helmet;
  }
  float restHeight() const override { return collHeight; }
};

}  // namespace zf
