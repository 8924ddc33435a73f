#pragma once
// The plain records of the safe zone: circles, the schedule's entries and the phase timer that
// every zone event hands to its listeners.
#include "core/reflect/FieldTraits.h"

namespace zf {

struct ZoneCircleBase {
  Vec3 Position{0, 0, 0};
  float Radius = 0;

  static void reflect(RecordFields<ZoneCircleBase>& r) {
    r.field("Position", &ZoneCircleBase::Position).field("Radius", &ZoneCircleBase::Radius);
  }
};

// One circle of the schedule, the wait before leaving it and the shrink from it to the next.
struct ZoneCircleInfo {
  ZoneCircleBase PositionAndRadius;
  float StartDelay = 0;
  float ShrinkingTime = 0;

  static void reflect(RecordFields<ZoneCircleInfo>& r) {
    r.field("PositionAndRadius", &ZoneCircleInfo::PositionAndRadius)
        .field("StartDelay", &ZoneCircleInfo::StartDelay)
        .field("ShrinkingTime", &ZoneCircleInfo::ShrinkingTime);
  }
};

// Game-clock seconds of the running phase; what is left of it is EndTime - CurrentTime.
struct Timer {
  float CurrentTime = 0;
  float EndTime = 0;

  Timer() = default;
  Timer(float curTime, float endTime) : CurrentTime(curTime), EndTime(endTime) {}

  static void reflect(RecordFields<Timer>& r) {
    r.field("CurrentTime", &Timer::CurrentTime).field("EndTime", &Timer::EndTime);
  }
};

}  // namespace zf
