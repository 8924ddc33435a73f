#pragma once
// A search kept: the components of one class that World::findObjectsOfType answers, walked for
// once and again only after the world's objects of that class, or the hierarchy's order, have
// changed (World::changesOf). Between changes an answer costs a look at each one found (is it
// active?), not a walk over the whole scene. For code that asks the same every frame.
#include <cstdint>
#include <vector>

#include "core/object/Ref.h"
#include "core/object/World.h"

namespace zf {

template <class T>
class ObjectsOfType {
 public:
  // What world.findObjectsOfType<T>() answers now, in the same order.
  const std::vector<T*>& all(const World& world) {
    refresh(world);
    m_active.clear();
    for (const Ref<T>& r : m_found)
      if (T* t = r.get(); t && t->object().activeInHierarchy()) m_active.push_back(t);
    return m_active;
  }
  // What world.findObjectOfType<T>() answers now.
  T* first(const World& world) {
    refresh(world);
    for (const Ref<T>& r : m_found)
      if (T* t = r.get(); t && t->object().activeInHierarchy()) return t;
    return nullptr;
  }

 private:
  void refresh(const World& world) {
    const std::uint64_t changes = world.changesOf(T::staticClass());
    if (&world == m_world && changes == m_changes) return;
    m_world = &world;
    m_changes = changes;
    m_found.clear();
    for (T* t : world.findObjectsOfType<T>(true))
      m_found.emplace_back(t);
  }

  const World* m_world = nullptr;
  std::uint64_t m_changes = 0;
  std::vector<Ref<T>> m_found;  // active or not, in search order
  std::vector<T*> m_active;
};

}  // namespace zf
