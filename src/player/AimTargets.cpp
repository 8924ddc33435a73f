/*
 * Collects enemies by running the reflected writers of two fields on each component: the health
 * comes back as a JSON number, while the head is caught by a resolver that notes which component
 * it is asked to name.
 */
#include "player/AimTargets.h"

#include <nlohmann/json.hpp>

#include "core/reflect/ClassInfo.h"

namespace zf {

namespace {
// Writing a reference field hands its target to pathOf; that target is what we want.
class TargetOfRef final : public RefResolver {
 public:
  const Component* target = nullptr;
  SceneObject* resolveObject(const std::string&) override { return nullptr; }
  Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
  std::string pathOf(const SceneObject*) override { return {}; }
  std::string pathOf(const Component* c) override {
    target = c;
    return {};
  }
};
}  // namespace

std::vector<AimTarget> aimTargetsUnder(const SceneObject& group) {
  std::vector<AimTarget> out;
  const ClassInfo* type = Registry::find("AIController");
  const FieldInfo* health = type ? type->field("HEALTH") : nullptr;
  const FieldInfo* head = type ? type->field("head") : nullptr;
  // Covers a missing class and a missing field alike, so the loop can use both writers unchecked.
  if (!health || !head) return out;
  std::vector<Component*> enemies;
  group.getComponentsInChildren(*type, false, enemies);
  for (Component* e : enemies) {
    // Fresh for each enemy, so one without a head cannot inherit the head of the enemy before it.
    TargetOfRef refs;
    AimTarget t;
    t.enemy = e;
    t.health = health->write(e, refs).get<float>();
    head->write(e, refs);
    if (refs.target && refs.target->classInfo().isA(Transform::staticClass()))
      t.head = const_cast<Transform*>(static_cast<const Transform*>(refs.target));
    out.push_back(t);
  }
  return out;
}

}  // namespace zf
