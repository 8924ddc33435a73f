#pragma once
// The marker of the zone's next safe circle, a listener of the zone's events: it puts its
// object on the circle's centre and scales it to the circle's diameter on all three axes (the
// model is of diameter 1). The zone is looked up by type on every call; the Timer is ignored.
#include "core/object/Reflection.h"
#include "zone/ZoneRecords.h"

namespace zf {

class NextSafeZoneVisualizer : public Behaviour {
  ZF_COMPONENT(NextSafeZoneVisualizer, Behaviour)
 public:
  void UpdateZone(Timer& timer);
};

}  // namespace zf
