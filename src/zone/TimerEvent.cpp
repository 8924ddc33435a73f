/*
 * Turns the operation names in scene bindings into callables and raises events through them.
 * Operations sit in one table, keyed by class and name. Reading a list finds each target component
 * and stores a pointer to its operation, so raising an event needs no lookup by name. Operations
 * must therefore be added before a list that names them is read; an unknown name fails the read.
 */
#include "zone/TimerEvent.h"

#include <map>
#include <utility>

#include "core/object/SceneObject.h"

namespace zf {

namespace {
// Built on first use, so an operation added during static initialisation finds the map ready. Map
// nodes don't move, so the pointers kept by bindings stay good as more are added.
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
  // A listener added during this raise is therefore first called at the next one.
  const auto listeners = m_listeners;
  for (const auto& b : bound)
    if (Component* c = b.target.get(); c && b.op) (*b.op)(*c, timer);
  for (const auto& l : listeners)
    l(timer);
}

namespace {
TimerEvent::Binding readBinding(const Json& j, RefResolver& refs) {
  if (!j.is_object()) throwExpected("{\"target\": ..., \"method\": ...}", j);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "method")
      throw FieldError("unknown key \"" + it.key() + "\" in a binding");
  if (!j.contains("target") || !j["target"].is_string())
    throw FieldError("binding without a target");
  if (!j.contains("method") || !j["method"].is_string())
    throw FieldError("binding without a method");
  const std::string path = j["target"].get<std::string>();
  TimerEvent::Binding b;
  b.method = j["method"].get<std::string>();
  if (const auto hash = path.find('#'); hash != std::string::npos) {
    const std::string type = path.substr(hash + 1);
    const ClassInfo* info = Registry::find(type);
    if (!info) throw FieldError("unknown class \"" + type + "\" in binding target");
    b.target = refs.resolveComponent(path, *info);
    if (!b.target) throw FieldError("binding target \"" + path + "\" names nothing");
    b.op = TimerOperations::find(b.target->classInfo(), b.method);
  } else {
    SceneObject* o = refs.resolveObject(path);
    if (!o) throw FieldError("binding target \"" + path + "\" names nothing");
    for (Component* c : o->components())
      if (const TimerOperation* op = TimerOperations::find(c->classInfo(), b.method)) {
        b.target = c;
        b.op = op;
        break;
      }
  }
  if (!b.op) throw FieldError("no timer operation \"" + b.method + "\" on \"" + path + "\"");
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
      // Puts the entry's index in front: a bad second entry reads "[1]: binding without a target".
      throw FieldError("[" + std::to_string(i) + "]: " + e.what());
    }
  }
  // Replaced only after the whole list has parsed, so a failure leaves the old bindings in place.
  out.bindings = std::move(bs);
}

Json TimerEvent::write(const TimerEvent& e, RefResolver& refs) {
  Json a = Json::array();
  for (const auto& b : e.bindings)
    a.push_back({{"target", b.target ? Json(refs.pathOf(b.target.get())) : Json(nullptr)},
                 {"method", b.method}});
  return a;
}

// Listeners added in code are not copied. op can stay as it is, since it depends on the target's
// class and not on the instance.
void TimerEvent::copy(TimerEvent& d, const TimerEvent& s, const CloneMap& map) {
  d.bindings = s.bindings;
  for (auto& b : d.bindings)
    if (b.target) b.target = map.map(b.target.get());
}

}  // namespace zf
