#include "app/StateChecksum.h"

#include <nlohmann/json.hpp>

#include "core/object/World.h"
#include "core/scene/ObjectPath.h"
#include "core/ui/Canvas.h"
#include "core/ui/UiTree.h"

namespace zf {

namespace {
class PathRefs : public RefResolver {
 public:
  SceneObject* resolveObject(const std::string&) override { return nullptr; }
  Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
  std::string pathOf(const SceneObject* o) override { return zf::pathOf(*o); }
  std::string pathOf(const Component* c) override {
    return zf::pathOf(c->object()) + "#" + c->classInfo().name;
  }
};

struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  void add(const std::string& s) { add(s.data(), s.size()); }
};
}  // namespace

std::uint64_t stateChecksum(const World& world) {
  // The widgets' rects are laid out when they are drawn or touched; lay them out now, so a
  // window and a headless run (which never draws) hash the same rects.
  for (Canvas* c : rootCanvases(world))
    layoutCanvas(*c);
  Fnv f;
  PathRefs refs;
  world.visit(
      [&](SceneObject& o) {
        f.add(o.name);
        const char active = o.activeSelf() ? 1 : 0;
        f.add(&active, 1);
        // Where a drawing-only behaviour puts its object is kept only in a world that draws.
        bool drawn = false;
        for (const Component* c : o.components())
          drawn = drawn || (c->frameCallbacks() & FrameCallbacks::DrawingOnly);
        const Vec3 p = drawn ? Vec3(0) : o.transform().localPosition();
        const Quat q = drawn ? kIdentity : o.transform().localRotation();
        f.add(&p, sizeof p);
        f.add(&q, sizeof q);
        for (std::size_t i = 1; i < o.components().size(); ++i) {
          const Component* c = o.components()[i];
          f.add(c->classInfo().name);
          // Read-only answers are computed (some from the wall clock), not state.
          for (const FieldInfo* field : c->classInfo().allFields())
            if (!field->readOnly) f.add(field->write(static_cast<const void*>(c), refs).dump());
        }
        return true;
      },
      true);
  return f.h;
}

}  // namespace zf
