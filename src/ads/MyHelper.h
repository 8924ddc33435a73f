#pragma once
// Find-or-create access for the components that live for the whole launch: search the loaded
// scenes for a component of the class; if none, make a scene object named after the class, add
// the component and keep the object alive across scene loads. Nothing is cached: every call
// searches again.
#include "core/object/World.h"

namespace zf {

struct MyHelper {
  template <class T>
  static T* Create(World& world) {
    if (T* found = world.findObjectOfType<T>()) return found;
    SceneObject& o = world.createObject(T::staticClass().name);
    world.dontDestroyOnLoad(o);
    return &o.addComponent<T>();
  }
};

}  // namespace zf
