/*
 * Turns a JSON binding into a target component, one of its registered operations and a typed
 * argument, and handles writing, cloning and calling it. Reading checks the keys and finds the
 * target first, then looks the operation up on the component's class, and reads the argument last
 * because the operation decides which JSON type is accepted. When the event fires, the call goes
 * through callGuarded, so a listener that throws does not keep the next ones from running.
 */
#include "core/object/Event.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/object/Callback.h"
#include "core/object/SceneObject.h"

namespace zf {

// The target is fetched once through its Ref. One marked destroyed but not yet freed still gets
// the call, since a Ref turns null only when the object is freed.
void EventBinding::call(const Value& eventArg) const {
  Component* c = target.get();
  if (!c || !method) return;
  callGuarded(*c, Callback::Event, [&] { method->invoke(*c, dynamic ? eventArg : argument); });
}

namespace {
// Accepts only the JSON type of `kind`, unlike detail::convertArg, which converts between numbers
// at call time. For an Int operation 10 is read and 10.5 is refused; a Float one takes both.
Value readArgument(const Json& j, ArgKind kind, RefResolver& refs) {
  switch (kind) {
    case ArgKind::None:
      throw FieldError("the operation takes no argument");
    case ArgKind::Int:
      if (!j.is_number_integer()) throwExpected("an integer argument", j);
      return j.get<int>();
    case ArgKind::Float:
      if (!j.is_number()) throwExpected("a number argument", j);
      return j.get<float>();
    case ArgKind::Bool:
      if (!j.is_boolean()) throwExpected("a true or false argument", j);
      return j.get<bool>();
    case ArgKind::String:
      if (!j.is_string()) throwExpected("a string argument", j);
      return j.get<std::string>();
    case ArgKind::Object: {
      // The cast makes the Value hold a null SceneObject*, so write() gives "arg": null for it; an
      // empty Value would leave "arg" out.
      if (j.is_null()) return static_cast<SceneObject*>(nullptr);
      if (!j.is_string()) throwExpected("an object path argument", j);
      SceneObject* o = refs.resolveObject(j.get<std::string>());
      if (!o) throw FieldError("argument " + j.dump() + " names no object");
      return o;
    }
    case ArgKind::Point: {
      Vec3 p;
      FieldTraits<Vec3>::read(j, p, refs);
      return p;
    }
  }
  return {};
}
}  // namespace

BindingTarget readBindingTarget(
    const Json& j, std::initializer_list<std::string_view> otherKeys,
    const std::function<bool(const Component&, const std::string&)>& has, RefResolver& refs) {
  if (!j.is_object()) throwExpected("{\"target\": ..., \"method\": ...}", j);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "method" &&
        std::find(otherKeys.begin(), otherKeys.end(), it.key()) == otherKeys.end())
      throw FieldError("unknown key \"" + it.key() + "\" in a binding");
  if (!j.contains("target") || !j["target"].is_string())
    throw FieldError("binding without a target");
  if (!j.contains("method") || !j["method"].is_string())
    throw FieldError("binding without a method");
  BindingTarget t{nullptr, j["target"].get<std::string>(), j["method"].get<std::string>()};
  // For "/Hud#Label" the class name is "Label", while the resolver gets the whole path. `has` is
  // not asked here, so the caller must still check that the component has the operation.
  if (const auto hash = t.path.find('#'); hash != std::string::npos) {
    const std::string type = t.path.substr(hash + 1);
    const ClassInfo* info = Registry::find(type);
    if (!info) throw FieldError("unknown class \"" + type + "\" in binding target");
    t.component = refs.resolveComponent(t.path, *info);
    if (!t.component) throw FieldError("binding target \"" + t.path + "\" names nothing");
  } else {
    SceneObject* o = refs.resolveObject(t.path);
    if (!o) throw FieldError("binding target \"" + t.path + "\" names nothing");
    for (Component* c : o->components())
      if (has(*c, t.method)) {
        t.component = c;
        break;
      }
  }
  return t;
}

void EventBinding::read(const Json& j, EventBinding& out, RefResolver& refs) {
  const BindingTarget t = readBindingTarget(
      j, {"arg", "dynamic"},
      [](const Component& c, const std::string& op) { return c.classInfo().method(op) != nullptr; },
      refs);
  // Filled in a local and moved to `out` at the end, so a read that throws leaves the old binding
  // untouched.
  EventBinding b;
  b.target = t.component;
  if (t.component) b.method = t.component->classInfo().method(t.method);
  if (!b.method) throw FieldError("no operation \"" + t.method + "\" on \"" + t.path + "\"");
  if (j.contains("dynamic")) {
    if (!j["dynamic"].is_boolean()) throwExpected("true or false for dynamic", j["dynamic"]);
    b.dynamic = j["dynamic"].get<bool>();
  }
  // Read even when `dynamic` is set: the argument is then checked and kept, but call() passes the
  // event's own.
  if (j.contains("arg")) b.argument = readArgument(j["arg"], b.method->arg, refs);
  out = std::move(b);
}

void EventBinding::write(const EventBinding& b, RefResolver& refs, Json& o) {
  o = Json::object();
  o["target"] = b.target ? Json(refs.pathOf(b.target.get())) : Json(nullptr);
  o["method"] = b.method ? b.method->name : "";
  if (b.dynamic) o["dynamic"] = true;
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
        } else if constexpr (std::is_same_v<V, SceneObject*>) {
          o["arg"] = v ? Json(refs.pathOf(v)) : Json(nullptr);
        } else if constexpr (std::is_same_v<V, Vec3>) {
          FieldTraits<Vec3>::write(v, refs, o["arg"]);
        } else {
          o["arg"] = v;
        }
      },
      b.argument);
}

// Copies everything, then sends the two things that can point into the cloned tree, the target and
// an object argument, through the map. A freed target or null object is not looked up.
void EventBinding::copy(EventBinding& d, const EventBinding& s, const CloneMap& map) {
  d = s;
  if (s.target) d.target = map.map(s.target.get());
  if (auto* o = std::get_if<SceneObject*>(&s.argument); o && *o) d.argument = map.map(*o);
}

}  // namespace zf
