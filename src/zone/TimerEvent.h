#pragma once
// The zone's events: listener lists bound in the scene, each raised with the zone's own Timer
// (the same object every time, so a listener may keep it). A binding names a component and one
// of its timer operations; listeners added in code follow the bound ones.
//
// Scene form, as a button's click list:
//   [{"target": "/Zone/CurrentZoneMarker#CurrentSafeZoneVisualizer", "method": "UpdateZone"},
//    {"target": "/MatchHUD/ZoneTime", "method": "ShowWaitingTime"}]
// Without "#Type" the first component of the object that has the operation is taken.
//
// Timer operations are declared beside the class's other registrations:
//   ZF_REGISTER(ShowZoneTime) { addTimerOperation("ShowWaitingTime",
//   &ShowZoneTime::ShowWaitingTime); }
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/object/Component.h"
#include "core/object/Ref.h"
#include "core/reflect/FieldTraits.h"
#include "zone/ZoneRecords.h"

namespace zf {

using TimerOperation = std::function<void(Component&, Timer&)>;

namespace TimerOperations {
void add(const ClassInfo& type, const std::string& name, TimerOperation op);
// Looked up on the class, then on its ancestors; null when none has it.
const TimerOperation* find(const ClassInfo& type, const std::string& name);
}  // namespace TimerOperations

template <class T>
void addTimerOperation(const char* name, void (T::*op)(Timer&)) {
  TimerOperations::add(T::staticClass(), name,
                       [op](Component& c, Timer& t) { (static_cast<T&>(c).*op)(t); });
}

class TimerEvent {
 public:
  struct Binding {
    Ref<Component> target;
    std::string method;
    const TimerOperation* op = nullptr;
  };
  std::vector<Binding> bindings;

  void addListener(std::function<void(Timer&)> fn) { m_listeners.push_back(std::move(fn)); }
  std::size_t listenerCount() const { return bindings.size() + m_listeners.size(); }

  // Bound listeners in binding order (a target that no longer exists is skipped), then the
  // code listeners.
  void invoke(Timer& timer) const;

  static void read(const Json& j, TimerEvent& out, RefResolver& refs);
  static void write(const TimerEvent& e, RefResolver& refs, Json& out);
  static void copy(TimerEvent& d, const TimerEvent& s, const CloneMap& map);

 private:
  std::vector<std::function<void(Timer&)>> m_listeners;
};

// An event field may be absent (null): the zone creates the missing ones when it starts.
template <>
struct FieldTraits<std::optional<TimerEvent>> {
  static std::string kind() { return "timer event"; }
  static void read(const Json& j, std::optional<TimerEvent>& out, RefResolver& refs) {
    if (jsonio::isNull(j)) {
      out.reset();
      return;
    }
    TimerEvent e;
    TimerEvent::read(j, e, refs);
    out = std::move(e);
  }
  static void write(const std::optional<TimerEvent>& e, RefResolver& refs, Json& out) {
    if (e)
      TimerEvent::write(*e, refs, out);
    else
      jsonio::setNull(out);
  }
  static void copy(std::optional<TimerEvent>& d, const std::optional<TimerEvent>& s,
                   const CloneMap& map) {
    if (!s) {
      d.reset();
      return;
    }
    d.emplace();
    TimerEvent::copy(*d, *s, map);
  }
};

}  // namespace zf
