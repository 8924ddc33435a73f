#pragma once
// Scene-bound listener lists (button clicks, value changes, the zone's events). Listeners bound in
// the scene file name a component by path and one of its operations, with a fixed argument or the
// event's own; listeners added in code follow. invoke() calls the bound ones in binding order,
// then the code ones in the order they were added.
//
// Scene form: [{"target": "/Canvas/Menu#MenuController", "method": "StartGame"},
//              {"target": "/Player", "method": "Heal", "arg": 10},
//              {"target": "/Hud#Label", "method": "setValue", "dynamic": true}]
// Without "#Type" the first component of the object that has the operation is taken.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/object/Component.h"
#include "core/object/Ref.h"
#include "core/reflect/FieldTraits.h"
#include "core/reflect/Value.h"

namespace zf {

struct EventBinding {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  Value argument;
  bool dynamic = false;  // pass the event's argument instead of `argument`

  // A target that no longer exists is skipped.
  void call(const Value& eventArg) const;

  static void read(const Json& j, EventBinding& out, RefResolver& refs);
  static void write(const EventBinding& b, RefResolver& refs, Json& out);
  static void copy(EventBinding& d, const EventBinding& s, const CloneMap& map);
};

// The part of a binding every listener list shares: checks the keys ("target", "method" and the
// caller's `otherKeys`) and finds the target. With "#Type" it is that component; without, the
// first component of the object for which `has(component, method)` is true, or null when none.
struct BindingTarget {
  Component* component = nullptr;
  std::string path, method;
};
BindingTarget readBindingTarget(
    const Json& j, std::initializer_list<std::string_view> otherKeys,
    const std::function<bool(const Component&, const std::string&)>& has, RefResolver& refs);

namespace detail {
inline Value toValue() {
  return {};
}
template <class A>
Value toValue(const A& a) {
  if constexpr (std::is_same_v<A, bool>)
    return a;
  else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
    return static_cast<int>(a);
  else if constexpr (std::is_floating_point_v<A>)
    return static_cast<float>(a);
  else if constexpr (std::is_same_v<A, std::string>)
    return a;
  else
    return static_cast<SceneObject*>(a);
}
}  // namespace detail

template <class... A>
class Event {
  static_assert(sizeof...(A) <= 1, "events carry zero or one argument");

 public:
  std::vector<EventBinding> bindings;

  void addListener(std::function<void(A...)> fn) { m_listeners.push_back(std::move(fn)); }
  // Removes the listeners added in code; scene bindings stay.
  void removeAllListeners() { m_listeners.clear(); }
  std::size_t listenerCount() const { return bindings.size() + m_listeners.size(); }

  void invoke(A... args) const {
    const Value v = detail::toValue(args...);
    const auto bound = bindings;  // a listener may change the lists
    const auto listeners = m_listeners;
    for (const auto& b : bound)
      b.call(v);
    for (const auto& l : listeners)
      l(args...);
  }

 private:
  std::vector<std::function<void(A...)>> m_listeners;
};

template <>
struct FieldTraits<EventBinding> {
  static std::string kind() { return "binding"; }
  static void read(const Json& j, EventBinding& out, RefResolver& refs) {
    EventBinding::read(j, out, refs);
  }
  static void write(const EventBinding& b, RefResolver& refs, Json& out) {
    EventBinding::write(b, refs, out);
  }
  static void copy(EventBinding& d, const EventBinding& s, const CloneMap& m) {
    EventBinding::copy(d, s, m);
  }
};

template <class... A>
struct FieldTraits<Event<A...>> {
  static std::string kind() { return "event"; }
  static void read(const Json& j, Event<A...>& out, RefResolver& refs) {
    FieldTraits<std::vector<EventBinding>>::read(j, out.bindings, refs);
  }
  static void write(const Event<A...>& e, RefResolver& refs, Json& out) {
    FieldTraits<std::vector<EventBinding>>::write(e.bindings, refs, out);
  }
  // Code listeners are not part of a template; only the bindings are cloned.
  static void copy(Event<A...>& d, const Event<A...>& s, const CloneMap& m) {
    FieldTraits<std::vector<EventBinding>>::copy(d.bindings, s.bindings, m);
  }
};

}  // namespace zf
