#pragma once
// The registry of component classes: each class once, by the name the game spells, with its
// fields (scene-settable values) and operations by name. One table serves scene loading,
// cloning, scene-bound events, animation events, host messages and the console.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/reflect/Context.h"
#include "core/reflect/Value.h"

namespace zf {

class Component;

// A field of a class or a record. `self` points at the object that holds it: the Component* of a
// component, or the record itself for a record nested in a field.
struct FieldInfo {
  std::string name;
  std::string kind;  // "int", "float", "Vec3", "list<int>", "ref<Enemy>"... for tools and errors
  std::function<void(void* self, const nlohmann::json& value, RefResolver& refs)> read;
  std::function<void(const void* self, RefResolver& refs, nlohmann::json& out)> writeTo;
  // Clone support: copy the field from `src` into `dst`, remapping references. Null for
  // properties whose value lives elsewhere (they are copied by their setter through read/write).
  std::function<void(void* dst, const void* src, const CloneMap& map)> copy;
  // A computed answer that can only be read: `read` refuses every value, `copy` is null, and
  // state checksums leave it out.
  bool readOnly = false;

  // The field's value as JSON (through writeTo).
  nlohmann::json write(const void* self, RefResolver& refs) const;
};

// An operation of up to four arguments. Arguments beyond those given are the types' zeros.
struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;  // the first argument's kind (None without arguments)
  std::vector<ArgKind> args;    // every argument's kind, in order
  // Runs the operation and puts its result in `out` (null for operations that return nothing).
  std::function<void(Component& self, const std::vector<Value>& args, nlohmann::json& out)> run;

  // The result as JSON (through run).
  nlohmann::json call(Component& self, const std::vector<Value>& args) const;

  // With the first argument only (bindings, events, messages carry one).
  nlohmann::json invoke(Component& self, const Value& first = {}) const;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* parent = nullptr;
  std::vector<const ClassInfo*> chain;  // ancestors from the root down to this class
  Component* (*create)() = nullptr;     // null for abstract classes
  std::vector<FieldInfo> fields;        // this class's own fields, in registration order
  std::vector<MethodInfo> methods;

  bool isA(const ClassInfo& other) const {
    const auto d = other.chain.size();
    return d <= chain.size() && chain[d - 1] == &other;
  }
  // Looked up here, then in the ancestors.
  const FieldInfo* field(const std::string& n) const;
  const MethodInfo* method(const std::string& n) const;
  // Every field, ancestors' first.
  std::vector<const FieldInfo*> allFields() const;
};

namespace Registry {
// Declares a class (first use wins); parent must be declared first.
ClassInfo& declare(const char* name, const ClassInfo* parent, Component* (*create)());
const ClassInfo* find(const std::string& name);
const std::map<std::string, ClassInfo*>& all();
}  // namespace Registry

}  // namespace zf
