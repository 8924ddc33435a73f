/*
 * Moves and scales its object to the zone's next circle each time UpdateZone is called.
 */
#include "zone/NextSafeZoneVisualizer.h"

#include "zone/Zone.h"

namespace zf {

ZF_REGISTER(NextSafeZoneVisualizer) {
  addTimerOperation("UpdateZone", &NextSafeZoneVisualizer::UpdateZone);
}

void NextSafeZoneVisualizer::UpdateZone(Timer&) {
  Zone* zone = m_zone.get();
  // A failed search stores null, so the next event searches again.
  if (!zone || !zone->object().activeInHierarchy()) {
    zone = world().findObjectOfType<Zone>();
    m_zone = zone;
  }
  if (!zone) return;
  const ZoneCircleBase& c = zone->NextSafeZone;
  transform().setPosition(c.Position);
  // A radius of 25 gives a scale of 50.
  const float d = 2 * c.Radius;
  transform().setLocalScale({d, d, d});
}

}  // namespace zf
