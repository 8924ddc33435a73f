/*
 * Gives one kit through the player's PlayerHealthManager; without a player or that component
 * nothing is given.
 */
#include "loot/AidKit.h"

#include "health/PlayerHealthManager.h"

namespace zf {

ZF_REGISTER(AidKit) {}

void AidKit::take() {
  if (auto* health = player ? player->getComponent<PlayerHealthManager>() : nullptr)
    health->addAIdkit();
}

}  // namespace zf
