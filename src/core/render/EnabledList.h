#pragma once
// The components of one class that are enabled on active objects of a world, in the order they
// were enabled: what the renderer walks each frame instead of searching the scenes. Each world
// has its own (World::local). A component adds itself in onEnable and removes itself in onDisable
// and in its destructor (a world being torn down frees without callbacks):
//   EnabledList<Light>::in(world()).add(this);      EnabledList<Light>::in(world).items()
#include <algorithm>
#include <vector>

#include "core/object/World.h"

namespace zf {

template <class T>
class EnabledList {
 public:
  void add(T* item) {
    if (std::find(m_items.begin(), m_items.end(), item) == m_items.end()) m_items.push_back(item);
  }
  void remove(T* item) { std::erase(m_items, item); }
  // A copy: the caller may enable or disable while it walks them.
  std::vector<T*> items() const { return m_items; }

  static EnabledList& in(const World& world) { return world.local<EnabledList>(); }

 private:
  std::vector<T*> m_items;
};

}  // namespace zf
