/*
 * Passes the box's kind and rounds to the player's PlayerHealthManager; without a player or that
 * component nothing is given.
 */
#include "loot/PickableAmmo.h"

#include "health/PlayerHealthManager.h"

namespace zf {

ZF_REGISTER(PickableAmmo) {
  r.field("bulletType", &PickableAmmo::bulletType).field("Ammo", &PickableAmmo::Ammo);
}

void PickableAmmo::take() {
  if (auto* health = player ? player->getComponent<PlayerHealthManager>() : nullptr)
    health->addAmmo(bulletType, Ammo);
}

}  // namespace zf
