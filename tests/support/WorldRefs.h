#pragma once
// A reference resolver for tests that read fields through the registry.
#include <string>

#include "core/object/World.h"
#include "core/reflect/Context.h"

namespace zf::test {

// Resolves "/A/B" and "/A/B#Type" through the world's searches (inactive objects too, from the
// roots), as scene files name them.
class WorldRefs : public RefResolver {
 public:
  explicit WorldRefs(World& w) : m_world(w) {}
  SceneObject* resolveObject(const std::string& path) override {
    const std::string p = path.substr(0, path.find('#'));
    if (p.size() < 2 || p[0] != '/') return nullptr;
    const std::string rest = p.substr(1);
    const std::string root = rest.substr(0, rest.find('/'));
    for (SceneObject* r : m_world.roots()) {
      if (r->name != root) continue;
      if (rest.find('/') == std::string::npos) return r;
      if (Transform* t = r->transform().find(rest.substr(rest.find('/') + 1))) return &t->object();
    }
    return nullptr;
  }
  Component* resolveComponent(const std::string& path, const ClassInfo& type) override {
    SceneObject* o = resolveObject(path);
    return o ? o->getComponent(type) : nullptr;
  }
  std::string pathOf(const SceneObject* o) override { return "/" + o->name; }
  std::string pathOf(const Component* c) override {
    return "/" + c->object().name + "#" + c->classInfo().name;
  }

 private:
  World& m_world;
};

}  // namespace zf::test
