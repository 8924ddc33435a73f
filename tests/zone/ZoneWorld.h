#pragma once
// A level with a zone built in code: candidate circles, a size curve and a log of the five
// events as the zone raises them.
#include <string>
#include <vector>

#include "support/TestWorld.h"
#include "zone/Zone.h"

namespace zf::test {

class ZoneWorld : public TestWorld {
 protected:
  struct Raised {
    std::string event;
    float current, end;
    std::int64_t frame;
    float radius;  // CurrentSafeZone's, as the listener saw it
    bool shrinking;
  };
  std::vector<Raised> raised;
  Zone* zone = nullptr;

  ZoneCircle& circle(const std::string& name, Vec3 at, float radius) {
    auto& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<ZoneCircle>();
    c.Radius = radius;
    return c;
  }
  // A zone of n circles between `first` and `last` with a linear size curve, the events
  // recorded; nothing runs before the first frame.
  Zone& makeZone(int n, std::vector<ZoneCircle*> first, std::vector<ZoneCircle*> last,
                 Vec3 at = {0, 0, 0}) {
    auto& o = world.createObject("Zone");
    o.transform().setPosition(at);
    zone = &o.addComponent<Zone>();
    zone->StepsToEnd = n;
    for (ZoneCircle* c : first)
      zone->FirstZoneCircle.emplace_back(c);
    for (ZoneCircle* c : last)
      zone->LastZoneCircle.emplace_back(c);
    zone->ZoneCirclesSizeCurve = Curve::linear(0, 0, 1, 1);
    record(zone->Events.StartWaitingForShrinking, "StartWaiting");
    record(zone->Events.WaitingForShrinking, "Waiting");
    record(zone->Events.AreaStartShrinking, "StartShrinking");
    record(zone->Events.AreaIsShrinking, "Shrinking");
    record(zone->Events.EndOfLastStep, "End");
    return *zone;
  }
  void record(std::optional<TimerEvent>& e, std::string name) {
    if (!e) e.emplace();
    e->addListener([this, name](Timer& t) {
      raised.push_back({name, t.CurrentTime, t.EndTime, world.clock().frameCount(),
                        zone->CurrentSafeZone.Radius, zone->IsShrinking()});
    });
  }
  int count(const std::string& event) const {
    int n = 0;
    for (const auto& r : raised)
      n += r.event == event;
    return n;
  }
  const Raised* firstOf(const std::string& event) const {
    for (const auto& r : raised)
      if (r.event == event) return &r;
    return nullptr;
  }
  const Raised* lastOf(const std::string& event) const {
    for (auto it = raised.rbegin(); it != raised.rend(); ++it)
      if (it->event == event) return &*it;
    return nullptr;
  }
  void runSeconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }
};

}  // namespace zf::test
