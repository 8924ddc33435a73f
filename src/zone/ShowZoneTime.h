#pragma once
// The zone countdown on the HUD, a listener of the zone's events: the whole seconds left of the
// running phase, from the Timer it is handed.
#include "core/object/Reflection.h"
#include "core/ui/Text.h"
#include "zone/ZoneRecords.h"

namespace zf {

class ShowZoneTime : public Behaviour {
  ZF_COMPONENT(ShowZoneTime, Behaviour)
 public:
  Ref<Text> TimeText;  // rich text: the remaining seconds are red and bold

  void ShowWaitingTime(Timer& timer);
  void ShowShrinkingTime(Timer& timer);
  void EndOfLastStep(Timer& timer);  // clears the text
};

}  // namespace zf
