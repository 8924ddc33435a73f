/*
 * Dresses the player in the item and, for a helmet, sets the armour. The outfit and the health
 * component are looked up separately, so a player lacking one still gets what the other provides.
 */
#include "loot/PickableItem.h"

#include "core/reflect/Enum.h"
#include "player/ClothManager.h"
#include "health/PlayerHealthManager.h"

namespace zf {

ZF_ENUM(PickableItem::ItemType, {{"Helmet", PickableItem::Helmet}, {"Bag", PickableItem::Bag}});

ZF_REGISTER(PickableItem) {
  r.field("ItemID", &PickableItem::ItemID)
      .field("itemHealth", &PickableItem::itemHealth)
      .field("collHeight", &PickableItem::collHeight)
      .field("itemT", &PickableItem::itemT);
}

void PickableItem::take() {
  SceneObject* p = player ? &player->object() : nullptr;
  ClothManager* cloth = p ? p->getComponent<ClothManager>() : nullptr;
  if (itemT == Helmet) {
    if (cloth) cloth->SetHatsHelment(ItemID);
    // Assigned, not added: a helmet of 100 taken with 40 left gives 100.
    if (auto* health = p ? p->getComponent<PlayerHealthManager>() : nullptr)
      health->ExtraHelth = static_cast<float>(itemHealth);
  } else if (itemT == Bag) {
    if (cloth) cloth->SetBag(ItemID);
  }
}

}  // namespace zf
