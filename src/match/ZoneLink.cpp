/*
 * Destroys the first object in the kept SimpleHealth's `temp` list, if there is one.
 */
#include "match/ZoneLink.h"

#include "core/object/World.h"
#include "zone/SimpleHealth.h"

namespace zf {

void destroyKeptZone() {
  SimpleHealth* kept = SimpleHealth::Instance.get();
  if (!kept || kept->temp.empty()) return;
  if (SceneObject* zone = kept->temp[0].get()) zone->world().destroy(*zone);
}

}  // namespace zf
