/*
 * Both markers share one UpdateZone and differ only in the circle their override returns; the
 * operation is registered on the base class, where the lookup along a subclass's ancestors finds
 * it.
 */
#include "zone/SafeZoneMarkers.h"

#include "zone/Zone.h"

namespace zf {

ZF_REGISTER(SafeZoneMarker) {
  addTimerOperation("UpdateZone", &SafeZoneMarker::UpdateZone);
}
ZF_REGISTER(CurrentSafeZoneVisualizer) {}
ZF_REGISTER(NextSafeZoneVisualizer) {}

void SafeZoneMarker::UpdateZone(Timer&) {
  Zone* zone = m_zone.get();
  if (!zone || !zone->object().activeInHierarchy()) {
    zone = world().findObjectOfType<Zone>();
    m_zone = zone;
  }
  if (!zone) return;
  const ZoneCircleBase& c = circle(*zone);
  transform().setPosition(c.Position);
  const float d = 2 * c.Radius;
  // A radius of 15 gives a scale of 30.
  transform().setLocalScale({d, d, d});
}

const ZoneCircleBase& CurrentSafeZoneVisualizer::circle(const Zone& zone) const {
  return zone.CurrentSafeZone;
}

const ZoneCircleBase& NextSafeZoneVisualizer::circle(const Zone& zone) const {
  return zone.NextSafeZone;
}

}  // namespace zf
