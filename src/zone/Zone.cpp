/*
 * Builds the circle schedule and runs it as two routines that start each other: a wait announces
 * the next circle and launches a shrink; the shrink moves the safe circle, raises CurStep and
 * launches the next wait, or ends the chain at the last circle. Both work on the same _timer,
 * CurStep and CurrentSafeZone, so two chains at once would disturb each other. The schedule must
 * be filled before the first wait, which otherwise ends at once.
 */
#include "zone/Zone.h"

#include <algorithm>
#include <string>

#include "core/engine/Engine.h"
#include "core/reflect/CurveField.h"

namespace zf {

void ZoneEvents::reflect(RecordFields<ZoneEvents>& r) {
  r.field("AreaIsShrinking", &ZoneEvents::AreaIsShrinking)
      .field("WaitingForShrinking", &ZoneEvents::WaitingForShrinking)
      .field("AreaStartShrinking", &ZoneEvents::AreaStartShrinking)
      .field("StartWaitingForShrinking", &ZoneEvents::StartWaitingForShrinking)
      .field("EndOfLastStep", &ZoneEvents::EndOfLastStep);
}

ZF_REGISTER(Zone) {
  r.field("StepsToEnd", &Zone::StepsToEnd)
      .field("ResetupZoneCirclesOnStart", &Zone::ResetupZoneCirclesOnStart)
      .field("StartupTheZoneOnStart", &Zone::StartupTheZoneOnStart)
      .field("LastZoneCircle", &Zone::LastZoneCircle)
      .field("FirstZoneCircle", &Zone::FirstZoneCircle)
      .field("CurrentSafeZone", &Zone::CurrentSafeZone)
      .field("NextSafeZone", &Zone::NextSafeZone)
      .field("ZoneCircles", &Zone::ZoneCircles)
      .field("ZoneCirclesSizeCurve", &Zone::ZoneCirclesSizeCurve)
      .field("Events", &Zone::Events)
      .field("_timer", &Zone::_timer)
      .property("IsShrinking", &Zone::IsShrinking, &Zone::setIsShrinking)
      .field("CurStep", &Zone::CurStep);
  r.method("CreateEvents", &Zone::CreateEvents)
      .method("SetupCircles", &Zone::SetupCircles)
      .method("StartWaitingForNewSafeZone", &Zone::StartWaitingForNewSafeZone);
}

float Zone::now() const {
  return engine().clock().time();
}

void Zone::raise(const std::optional<TimerEvent>& event) {
  if (event) event->invoke(_timer);
}

// The pointer leads into ZoneCircles and is good only until the schedule is rebuilt, so don't rely
// on it across a co_await.
const ZoneCircleInfo* Zone::circle(int i) const {
  if (i >= 0 && i < static_cast<int>(ZoneCircles.size())) return &ZoneCircles[i];
  Log::error("Zone: the schedule of " + object().name + " has no circle " + std::to_string(i) +
             " (" + std::to_string(ZoneCircles.size()) + " circles)");
  return nullptr;
}

// The order matters: the first wait needs both the events and the schedule. With
// ResetupZoneCirclesOnStart off, the circles already in ZoneCircles are used.
void Zone::onStart() {
  CreateEvents();
  if (ResetupZoneCirclesOnStart) SetupCircles();
  if (StartupTheZoneOnStart) StartWaitingForNewSafeZone();
}

// Fills in only the missing events, so bindings from the scene stay. Assigning to _timer keeps its
// address for listeners that hold it.
void Zone::CreateEvents() {
  for (auto* e : {&Events.AreaIsShrinking, &Events.WaitingForShrinking, &Events.AreaStartShrinking,
                  &Events.StartWaitingForShrinking, &Events.EndOfLastStep})
    if (!*e) e->emplace();
  _timer = Timer(0, 0);
}

namespace {
ZoneCircle* pick(const std::vector<Ref<ZoneCircle>>& candidates, Rng& random) {
  if (candidates.empty()) return nullptr;
  const int i = random.range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<std::size_t>(i)].get();
}
}  // namespace

void Zone::SetupCircles() {
  ZoneCircles.clear();
  ZoneCircle* first = pick(FirstZoneCircle, engine().random());
  ZoneCircle* last = pick(LastZoneCircle, engine().random());
  if (!first || !last) {
    // Nothing to interpolate between: the schedule stays empty and the zone never starts.
    Log::error("Zone: " + object().name + " needs a first and a last candidate circle");
    return;
  }
  const Vec3 F = first->transform().position();
  const Vec3 L = last->transform().position();
  const int n = StepsToEnd;
  auto entry = [](Vec3 p, float r) {
    ZoneCircleInfo c;
    c.PositionAndRadius = {p, r};
    return c;
  };
  ZoneCircles.push_back(entry(F, first->Radius));
  // With StepsToEnd 6, i runs from 1 to 4 and t from 1/6 to 4/6, which makes six entries with the
  // two ends. With 2 or less the loop is skipped and the two ends remain, so index 1 below exists.
  for (int i = 1; i <= n - 2; ++i) {
    const float t = static_cast<float>(i) * (1.0f / static_cast<float>(n));
    // The weight of the last circle: between radii 100 and 20, a weight of 0.5 gives 60. The clamp
    // keeps an overshooting curve within the two candidates.
    const float a = std::clamp(ZoneCirclesSizeCurve.evaluate(t), 0.0f, 1.0f);
    const Vec3 p{F.x + (L.x - F.x) * a, transform().position().y, F.z + (L.z - F.z) * a};
    ZoneCircles.push_back(entry(p, first->Radius + a * (last->Radius - first->Radius)));
  }
  ZoneCircles.push_back(entry(L, last->Radius));
  const std::size_t count = ZoneCircles.size();
  for (std::size_t k = 0; k < count; ++k) {
    // The last entry is compared with itself, so its ShrinkingTime is 0. Elsewhere a drop from
    // radius 100 to 60 takes 40 * 1.5 = 60 seconds.
    const std::size_t j = std::min(k + 1, count - 1);
    ZoneCircles[k].ShrinkingTime =
        (ZoneCircles[k].PositionAndRadius.Radius - ZoneCircles[j].PositionAndRadius.Radius) * 1.5f;
    ZoneCircles[k].StartDelay = 20;
  }
  CurrentSafeZone = ZoneCircles[0].PositionAndRadius;
  NextSafeZone = ZoneCircles[1].PositionAndRadius;
}

void Zone::StartWaitingForNewSafeZone() {
  if (ZoneCircles.empty()) return;
  startRoutine(WaitForNewSafeZone(ZoneCircles[0].StartDelay));
}

Routine Zone::WaitForNewSafeZone(float timeToMove) {
  if (ZoneCircles.empty()) co_return;
  if (CurStep == 0 || CurStep == -1) CurrentSafeZone = ZoneCircles[0].PositionAndRadius;
  setIsShrinking(false);
  const int step = std::clamp(CurStep + 1, 0, std::max(0, StepsToEnd - 1));
  const ZoneCircleInfo* next = circle(step);
  if (!next) co_return;
  _timer.CurrentTime = now();
  _timer.EndTime = _timer.CurrentTime + timeToMove;
  NextSafeZone = next->PositionAndRadius;
  raise(Events.StartWaitingForShrinking);
  while (_timer.CurrentTime < _timer.EndTime) {
    _timer.CurrentTime = now();
    raise(Events.WaitingForShrinking);
    co_await nextFrame();
  }
  const ZoneCircleInfo* leaving = circle(CurStep);
  if (!leaving) co_return;
  // Set before the launch: a shrink of no length ends at once and starts the next wait, which
  // must find the flag false.
  setIsShrinking(true);
  // Read again by index, since next may no longer be valid if the schedule was rebuilt during the
  // wait.
  const ZoneCircleBase target = ZoneCircles[static_cast<std::size_t>(step)].PositionAndRadius;
  startRoutine(ChangeRadius(target.Position, target.Radius, leaving->ShrinkingTime));
}

Routine Zone::ChangeRadius(Vec3 position, float radius, float timeToChange) {
  // Fixed here so that every frame blends from the same start, not from the previous frame's
  // result.
  const Vec3 startPos = CurrentSafeZone.Position;
  const float startRadius = CurrentSafeZone.Radius;
  _timer.CurrentTime = now();
  _timer.EndTime = _timer.CurrentTime + timeToChange;
  raise(Events.AreaStartShrinking);
  while (_timer.CurrentTime < _timer.EndTime) {
    _timer.CurrentTime = now();
    // The elapsed share: 15 s left of 60 gives 0.75. The final pass runs at or past EndTime, where
    // the clamp gives exactly 1. A length of zero never enters the loop, so nothing is divided by
    // it.
    const float f =
        std::clamp(1 - (_timer.EndTime - _timer.CurrentTime) / timeToChange, 0.0f, 1.0f);
    CurrentSafeZone.Position = startPos + (position - startPos) * f;
    CurrentSafeZone.Radius = startRadius + (radius - startRadius) * f;
    raise(Events.AreaIsShrinking);
    co_await nextFrame();
  }
  // With StepsToEnd 6, CurStep goes from 0 to 5 in five shrinks; the fifth raises EndOfLastStep
  // and starts no new wait.
  ++CurStep;
  if (CurStep == StepsToEnd - 1) {
    raise(Events.EndOfLastStep);
    co_return;
  }
  if (const ZoneCircleInfo* c = circle(CurStep)) startRoutine(WaitForNewSafeZone(c->StartDelay));
}

}  // namespace zf
