#pragma once
// The safe-zone schedule of a match. On its first tick it builds a list of circles from a random
// first and a random last candidate and a size curve, then alternates a 20 s waiting phase
// (the next circle is announced) with a shrink phase (the safe circle moves and shrinks onto it,
// 1.5 s per unit of radius lost) until the last circle is reached. Each finished shrink raises
// CurStep by one.
//
// Readers poll CurStep, IsShrinking, CurrentSafeZone and NextSafeZone; listeners get the five
// events, each raised with the zone's one Timer. One zone per level; others reach it by type or
// through Singleton<Zone>::Instance.
#include <optional>
#include <vector>

#include "core/math/Curve.h"
#include "zone/Singleton.h"
#include "zone/TimerEvent.h"
#include "zone/ZoneCircle.h"
#include "zone/ZoneRecords.h"

namespace zf {

struct ZoneEvents {
  std::optional<TimerEvent> AreaIsShrinking;           // every frame of a shrink
  std::optional<TimerEvent> WaitingForShrinking;       // every frame of a wait
  std::optional<TimerEvent> AreaStartShrinking;        // once, as a shrink begins
  std::optional<TimerEvent> StartWaitingForShrinking;  // once, as a wait begins
  std::optional<TimerEvent> EndOfLastStep;             // once, when the last shrink is over

  static void reflect(RecordFields<ZoneEvents>& r);
};

class Zone : public Singleton<Zone> {
  ZF_COMPONENT(Zone, Singleton<Zone>)
 public:
  using ZoneCircleBase = zf::ZoneCircleBase;
  using ZoneCircleInfo = zf::ZoneCircleInfo;
  using Timer = zf::Timer;
  using ZoneEvents = zf::ZoneEvents;

  // In declaration order; the scene sets the first ones.
  int StepsToEnd = 6;  // circles in the schedule
  bool ResetupZoneCirclesOnStart = true;
  bool StartupTheZoneOnStart = true;
  std::vector<Ref<ZoneCircle>> LastZoneCircle;
  std::vector<Ref<ZoneCircle>> FirstZoneCircle;
  ZoneCircleBase CurrentSafeZone;
  ZoneCircleBase NextSafeZone;
  std::vector<ZoneCircleInfo> ZoneCircles;  // [0] the first circle, [StepsToEnd - 1] the last
  Curve ZoneCirclesSizeCurve;               // fraction of the schedule -> weight in [0, 1]
  ZoneEvents Events;
  Timer _timer;
  bool _isShrinking = false;
  int CurStep = 0;  // the circle the safe circle last settled on

  bool IsShrinking() const { return _isShrinking; }
  void setIsShrinking(bool on) { _isShrinking = on; }

  void onStart() override;

  void CreateEvents();
  void SetupCircles();
  void StartWaitingForNewSafeZone();
  Routine WaitForNewSafeZone(float timeToMove);
  Routine ChangeRadius(Vec3 position, float radius, float timeToChange);

 private:
  float now() const;
  void raise(const std::optional<TimerEvent>& event);
  // The schedule entry at i; null (with an error line) when the schedule has none there.
  const ZoneCircleInfo* circle(int i) const;
};

}  // namespace zf
