#include "app/StateChecksum.h"

#include <nlohmann/json.hpp>

#include "core/object/World.h"
#include "core/scene/ObjectPath.h"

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
  Fnv f;
  PathRefs refs;
  world.visit(
      [&](SceneObject& o) {
        f.add(o.name);
        const char active = o.activeSelf() ? 1 : 0;
        f.add(&active, 1);
        const Vec3 p = o.transform().localPosition();
        const Quat q = o.transform().localRotation();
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
