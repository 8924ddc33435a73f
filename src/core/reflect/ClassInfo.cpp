/*
 * Holds the process-wide table of component classes and the lookups made through it.
 * Registry::declare() creates an entry or hands back the existing one, tied to its parent by a
 * pointer and by a root-first chain. Name lookups climb the parent pointers, while allFields()
 * follows the chain.
 */
#include "core/reflect/ClassInfo.h"

#include <nlohmann/json.hpp>

#include "core/log/Log.h"

namespace zf {

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "none";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::String:
      return "string";
    case ArgKind::Object:
      return "object";
    case ArgKind::Point:
      return "point";
  }
  return "?";
}

nlohmann::json FieldInfo::write(const void* self, RefResolver& refs) const {
  nlohmann::json out;
  writeTo(self, refs, out);
  return out;
}

nlohmann::json MethodInfo::call(Component& self, const std::vector<Value>& args) const {
  nlohmann::json out;
  run(self, args, out);
  return out;
}

// A method without arguments is run with an empty list, whatever `first` holds.
nlohmann::json MethodInfo::invoke(Component& self, const Value& first) const {
  if (args.empty()) return call(self, {});
  return call(self, {first});
}

// Climbs from this class towards the root, so a subclass's field hides an ancestor's of the same
// name.
const FieldInfo* ClassInfo::field(const std::string& n) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    for (const auto& f : c->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::method(const std::string& n) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    for (const auto& m : c->methods)
      if (m.name == n) return &m;
  return nullptr;
}

// The pointers aim into each class's `fields` vector, so they hold only until one of these classes
// gains another field.
std::vector<const FieldInfo*> ClassInfo::allFields() const {
  std::vector<const FieldInfo*> out;
  for (const ClassInfo* c : chain)
    for (const auto& f : c->fields)
      out.push_back(&f);
  return out;
}

namespace Registry {
namespace {
// Process-wide: classes are registered once, at start, by the code that defines them.
std::map<std::string, ClassInfo*>& table() {
  static std::map<std::string, ClassInfo*> t;
  return t;
}
}  // namespace

ClassInfo& declare(const char* name, const ClassInfo* parent, Component* (*create)()) {
  auto& t = table();
  auto it = t.find(name);
  // A repeated declaration keeps the first parent and create function; a different parent is only
  // logged.
  if (it != t.end()) {
    if (it->second->parent != parent) Log::error(std::string("class declared twice: ") + name);
    return *it->second;
  }
  auto* info = new ClassInfo;  // lives as long as the program
  info->name = name;
  info->parent = parent;
  info->create = create;
  // The parent's chain must be complete here: [A, B] becomes [A, B, C], and isA() looks for an
  // ancestor at its own depth minus one.
  if (parent) info->chain = parent->chain;
  info->chain.push_back(info);
  t.emplace(name, info);
  return *info;
}

const ClassInfo* find(const std::string& name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : it->second;
}

const std::map<std::string, ClassInfo*>& all() {
  return table();
}

}  // namespace Registry
}  // namespace zf
