#pragma once
// A scene object: name, tag, layer, active flag, one Transform (always its first component) and
// its components in order. Created and destroyed through the World.
//
// Lookups by type search this object's components in order; the "InChildren" forms walk this
// object and its descendants depth first, children in order, skipping inactive objects unless
// asked to include them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/object/Component.h"
#include "core/object/Transform.h"
#include "core/reflect/Value.h"

namespace zf {

class World;

class SceneObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";

  World& world() const { return *m_world; }
  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }

  int layer() const { return m_layer; }
  void setLayer(int layer);  // 0..31; takes effect for physics queries at once

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void setActive(bool active);

  bool compareTag(const std::string& t) const { return tag == t; }
  // The scene it belongs to (that of its root).
  int sceneHandle() const;

  // --- components
  template <class T>
  T& addComponent() {
    return static_cast<T&>(attach(std::make_unique<T>()));
  }
  // By class; null (and an error line) for an abstract class.
  Component* addComponent(const ClassInfo& type);
  const std::vector<Component*>& components() const { return m_components; }

  Component* getComponent(const ClassInfo& type) const;
  // Whether a component of the class (or one derived from it) is here, destroyed ones included;
  // as fast for an object of 20,000 components as for one of two.
  bool hasComponent(const ClassInfo& type) const;
  template <class T>
  T* getComponent() const {
    return static_cast<T*>(getComponent(T::staticClass()));
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (Component* c : m_components)
      if (c->classInfo().isA(T::staticClass())) out.push_back(static_cast<T*>(c));
    return out;
  }

  Component* getComponentInChildren(const ClassInfo& type, bool includeInactive = false) const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(getComponentInChildren(T::staticClass(), includeInactive));
  }
  void getComponentsInChildren(const ClassInfo& type, bool includeInactive,
                               std::vector<Component*>& out) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<Component*> found;
    getComponentsInChildren(T::staticClass(), includeInactive, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found)
      out.push_back(static_cast<T*>(c));
    return out;
  }
  // This object, then its parents.
  Component* getComponentInParent(const ClassInfo& type) const;
  template <class T>
  T* getComponentInParent() const {
    return static_cast<T*>(getComponentInParent(T::staticClass()));
  }

  // Calls the operation `op` (by its registered name) on every component that has it, in
  // component order. Returns how many were called.
  int sendMessage(const std::string& op, const Value& arg = {});

  ~SceneObject() override;

 private:
  friend class World;
  friend class Transform;
  friend class Behaviour;
  explicit SceneObject(World& world);
  Component& attach(std::unique_ptr<Component> c);
  void updateActiveInHierarchy(bool parentActive);
  void runLifecycle();  // onCreate / onEnable / onDisable for the current state

  World* m_world;
  Transform m_transform;
  std::vector<Component*> m_components;  // owned; m_components[0] is the transform
  // Each class among m_components once, with how many there are.
  std::vector<std::pair<const ClassInfo*, int>> m_classes;
  void countClass(const ClassInfo* type, int delta);
  int m_layer = 0;
  int m_scene = 0;  // for roots: the scene holding it
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_held = false;  // under construction: lifecycle calls wait for World::release
};

template <class T>
T* Component::getComponent() const {
  return m_object->getComponent<T>();
}

}  // namespace zf
