/*
 * Copies an object with its children in two passes. cloneTree creates the objects and components
 * and records which copy belongs to which original; instantiate then copies the fields, using that
 * record to redirect references. Both passes run between world.hold() and world.release().
 */
#include "core/scene/Instantiate.h"

#include <unordered_map>
#include <vector>

#include "core/log/Log.h"
#include "core/object/World.h"

namespace zf {

namespace {

// References to something inside the copied tree lead to its copy; others, including null, come
// back unchanged.
class TreeMap : public CloneMap {
 public:
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  SceneObject* map(SceneObject* o) const override {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* map(Component* c) const override {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
};

struct Pair {
  const Component* from;
  Component* to;
};

void cloneTree(World& world, const SceneObject& src, Transform* parent, TreeMap& map,
               std::vector<Pair>& pairs) {
  SceneObject& o = world.createObject(src.name, parent);
  o.tag = src.tag;
  o.setLayer(src.layer());
  const Transform& st = src.transform();
  o.transform().setLocalPosition(st.localPosition());
  o.transform().setLocalRotation(st.localRotation());
  o.transform().setLocalScale(st.localScale());
  o.setActive(src.activeSelf());
  map.objects[&src] = &o;
  // The transform is not in pairs, as its values are copied here by hand, but references to it
  // still need redirecting.
  map.components[&st] = &o.transform();
  const auto& comps = src.components();
  // Slot 0 is the transform, which the new object already has.
  for (std::size_t i = 1; i < comps.size(); ++i) {
    const Component* c = comps[i];
    if (c->destroyed()) continue;
    const ClassInfo& type = c->classInfo();
    if (!type.create) {
      Log::error("cannot clone \"" + type.name + "\" on \"" + src.name +
                 "\": the class cannot be created");
      continue;
    }
    Component* copy = o.addComponent(type);
    map.components[c] = copy;
    pairs.push_back({c, copy});
  }
  for (const Transform* child : st.children())
    if (!child->object().destroyed()) cloneTree(world, child->object(), &o.transform(), map, pairs);
}

}  // namespace

SceneObject& instantiate(const SceneObject& original, Transform* parent) {
  World& world = original.world();
  world.hold();
  TreeMap map;
  std::vector<Pair> pairs;
  cloneTree(world, original, parent, map, pairs);
  SceneObject& root = *map.objects[&original];
  // Without a parent the copy takes the original's world pose: local x 1 under a parent at x 10
  // must become 11.
  if (!parent) {
    const Transform& t = original.transform();
    root.transform().setPosition(t.position());
    root.transform().setRotation(t.rotation());
    root.transform().setLocalScale(t.lossyScale());
  }
  // Waits until the whole tree exists, since a field may refer to an object created later. Fields
  // without a copy function are skipped.
  for (const Pair& p : pairs)
    for (const FieldInfo* f : p.from->classInfo().allFields())
      if (f->copy) f->copy(static_cast<void*>(p.to), static_cast<const void*>(p.from), map);
  world.release();
  return root;
}

SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                         Transform* parent) {
  SceneObject& o = instantiate(original, parent);
  // Position and rotation are in world space, even under a parent.
  o.transform().setPosition(position);
  o.transform().setRotation(rotation);
  return o;
}

}  // namespace zf
