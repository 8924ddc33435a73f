#pragma once
// The marker of the zone's next safe circle, a listener of the zone's events: it puts its
// object on the circle's centre and scales it to the circle's diameter on all three axes (the
// model is of diameter 1). The zone is found by type, and kept while it lives and stays active
// (the events come every frame); the Timer is ignored.
#include "core/object/Reflection.h"
#include "zone/ZoneRecords.h"

namespace zf {

class Zone;

class NextSafeZoneVisualizer : public Behaviour {
  ZF_COMPONENT(NextSafeZoneVisualizer, Behaviour)
 public:
  void UpdateZone(Timer& timer);

 private:
  Ref<Zone> m_zone;
};

}  // namespace zf
