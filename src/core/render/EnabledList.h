#pragma once
// The components of one class that are enabled on active objects, in the order they were
// enabled: what the renderer walks each frame instead of searching the scenes. A component adds
// itself in onEnable and removes itself in onDisable and in its destructor (a world being torn
// down frees without callbacks).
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

  // Those of one world.
  std::vector<T*> of(const World& w) const {
    std::vector<T*> out;
    for (T* item : m_items)
      if (&item->world() == &w) out.push_back(item);
    return out;
  }

 private:
  std::vector<T*> m_items;
};

}  // namespace zf
