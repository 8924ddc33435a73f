/*
 * Settles the dead enemies' coins while the match's controller can still be found, then destroys
 * the first object on the zone damage's kept list, if there is one.
 */
#include "match/ZoneLink.h"

#include "core/object/World.h"
#include "match/GameController.h"
#include "zone/SimpleHealth.h"

namespace zf {

void destroyKeptZone() {
  SimpleHealth* kept = SimpleHealth::Instance.get();
  if (!kept || kept->temp.empty()) return;
  if (SceneObject* zone = kept->temp[0].get()) zone->world().destroy(*zone);
}

void leaveMatch(World& world) {
  world.clock().setTimeScale(1);
  if (auto* match = world.findObjectOfType<GameController>()) match->SettleRewards();
  destroyKeptZone();
}

}  // namespace zf
