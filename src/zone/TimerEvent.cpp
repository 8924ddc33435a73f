/*
 * Connects listeners named in scene data to C++ methods that take a Timer. Registrations fill a
 * table keyed by class and name; read resolves each binding against it once and keeps a pointer,
 * so invoke needs no lookup. write and copy handle the bindings only, not the listeners added in
 * code.
 */
#include "zone/TimerEvent.h"

#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/object/Event.h"

namespace zf {

namespace {
// Built on first use, so add works even during static initialisation. A std::map never moves its
// elements, so pointers handed out by find survive later additions.
std::map<std::pair<const ClassInfo*, std::string>, TimerOperation>& table() {
  static std::map<std::pair<const ClassInfo*, std::string>, TimerOperation> t;
  return t;
}
}  // namespace

void TimerOperations::add(const ClassInfo& type, const std::string& name, TimerOperation op) {
  table()[{&type, name}] = std::move(op);
}

const TimerOperation* TimerOperations::find(const ClassInfo& type, const std::string& name) {
  // Walked from the back, where the class itself stands, so its own operation wins over an
  // ancestor's of the same name.
  for (auto it = type.chain.rbegin(); it != type.chain.rend(); ++it) {
    auto found = table().find({*it, name});
    if (found != table().end()) return &found->second;
  }
  return nullptr;
}

void TimerEvent::invoke(Timer& timer) const {
  const auto bound = bindings;  // a listener may change the lists
  const auto listeners = m_listeners;
  for (const auto& b : bound)
    if (Component* c = b.target.get(); c && b.op) (*b.op)(*c, timer);
  for (const auto& l : listeners)
    l(timer);
}

namespace {
TimerEvent::Binding readBinding(const Json& j, RefResolver& refs) {
  const BindingTarget t = readBindingTarget(
      j, {},
      [](const Component& c, const std::string& op) {
        return TimerOperations::find(c.classInfo(), op) != nullptr;
      },
      refs);
  TimerEvent::Binding b;
  b.target = t.component;
  b.method = t.method;
  // With no component found, op stays null and the same error is thrown.
  if (t.component) b.op = TimerOperations::find(t.component->classInfo(), b.method);
  if (!b.op) throw FieldError("no timer operation \"" + b.method + "\" on \"" + t.path + "\"");
  return b;
}
}  // namespace

void TimerEvent::read(const Json& j, TimerEvent& out, RefResolver& refs) {
  if (!j.is_array()) throwExpected("a list of bindings", j);
  std::vector<Binding> bs;
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      bs.push_back(readBinding(j[i], refs));
    } catch (const FieldError& e) {
      throw FieldError("[" + std::to_string(i) + "]: " + e.what());
    }
  }
  // Replaced only after every entry has been read, so a bad entry leaves the old bindings
  // untouched.
  out.bindings = std::move(bs);
}

void TimerEvent::write(const TimerEvent& e, RefResolver& refs, Json& a) {
  a = Json::array();
  for (const auto& b : e.bindings)
    a.push_back({{"target", b.target ? Json(refs.pathOf(b.target.get())) : Json(nullptr)},
                 {"method", b.method}});
}

void TimerEvent::copy(TimerEvent& d, const TimerEvent& s, const CloneMap& map) {
  d.bindings = s.bindings;
  // Targets are passed through the clone map; op can be shared because it points into the table.
  for (auto& b : d.bindings)
    if (b.target) b.target = map.map(b.target.get());
}

}  // namespace zf
