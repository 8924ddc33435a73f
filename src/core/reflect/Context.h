#pragma once
// What reading, writing and copying a field may need beyond its value: resolving references
// (paths in scene files) and the named assets they use, and remapping references when a tree is
// cloned.
#include <stdexcept>
#include <string>

namespace zf {

class SceneObject;
class Component;
struct ClassInfo;
class AssetLibrary;

// Thrown by field readers; the loader adds file, object path and field name.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // A reference path of a scene file; null when it names nothing (the caller reports it).
  virtual SceneObject* resolveObject(const std::string& path) = 0;
  // A path to a component of `type` (or a subclass) on the object the path names.
  virtual Component* resolveComponent(const std::string& path, const ClassInfo& type) = 0;
  // The text a reference is written back as.
  virtual std::string pathOf(const SceneObject* object) = 0;
  virtual std::string pathOf(const Component* component) = 0;
  // The library asset names are resolved in (core/scene/Assets.h); null where none is at hand.
  virtual AssetLibrary* assets() { return nullptr; }
};

class CloneMap {
 public:
  virtual ~CloneMap() = default;
  // The clone of an original inside the cloned tree, or the original itself when it lies outside.
  virtual SceneObject* map(SceneObject* original) const = 0;
  virtual Component* map(Component* original) const = 0;
};

}  // namespace zf
