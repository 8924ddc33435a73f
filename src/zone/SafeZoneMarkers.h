#pragma once
// The markers of the zone's current and next safe circles, listeners of the zone's events: each
// puts its object on its circle's centre and scales it to the circle's diameter on all three axes
// (the model is of diameter 1). The zone is found by type, and kept while it lives and stays
// active (the events come every frame); the Timer is ignored.
#include "core/object/Reflection.h"
#include "zone/ZoneRecords.h"

namespace zf {

class Zone;

class SafeZoneMarker : public Behaviour {
  ZF_COMPONENT(SafeZoneMarker, Behaviour)
 public:
  void UpdateZone(Timer& timer);

 protected:
  virtual const ZoneCircleBase& circle(const Zone& zone) const = 0;

 private:
  Ref<Zone> m_zone;
};

class CurrentSafeZoneVisualizer : public SafeZoneMarker {
  ZF_COMPONENT(CurrentSafeZoneVisualizer, SafeZoneMarker)

 protected:
  const ZoneCircleBase& circle(const Zone& zone) const override;
};

class NextSafeZoneVisualizer : public SafeZoneMarker {
  ZF_COMPONENT(NextSafeZoneVisualizer, SafeZoneMarker)

 protected:
  const ZoneCircleBase& circle(const Zone& zone) const override;
};

}  // namespace zf
