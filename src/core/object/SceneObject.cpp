/*
 * Holds an object's components and runs their callbacks as its effective active state changes.
 * attach() enters a component in m_components and in m_classes, a tally by exact class that lets
 * type lookups answer no without scanning the components. An active change, from setActive() or a
 * reparenting in Transform, goes through updateActiveInHierarchy(), which runs this object's
 * lifecycle and then descends to the children. While an object is held or destroyed its flags and
 * lists still change, but onCreate and refreshEnabled are skipped.
 */
#include "core/object/SceneObject.h"

#include "core/object/Callback.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/log/Log.h"
#include "core/object/Behaviour.h"
#include "core/object/World.h"

namespace zf {

// The transform is a member and does not pass through attach(), so the fields set there are filled
// in here. Marking it created keeps runLifecycle() from calling onCreate on it.
SceneObject::SceneObject(World& world) : m_world(&world) {
  m_transform.m_object = this;
  m_transform.m_class = &Transform::staticClass();
  m_transform.m_created = true;
  m_components.push_back(&m_transform);
  countClass(m_transform.m_class, 1);
}

SceneObject::~SceneObject() {
  // Starts at 1 because entry 0 is the address of the member m_transform, which must not be
  // deleted.
  for (std::size_t i = 1; i < m_components.size(); ++i)
    delete m_components[i];
}

int SceneObject::sceneHandle() const {
  const SceneObject* o = this;
  while (o->m_transform.m_parent)
    o = &o->m_transform.m_parent->object();
  return o->m_scene;
}

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::error("layer " + std::to_string(layer) + " out of range for \"" + name + "\"");
    return;
  }
  if (layer == m_layer) return;
  m_layer = layer;
  m_world->notifyLayerChanged(*this);
}

void SceneObject::setActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  Transform* p = m_transform.m_parent;
  updateActiveInHierarchy(p ? p->object().m_activeInHierarchy : true);
}

void SceneObject::updateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && m_activeSelf;
  // Children depend on this object only through this flag, so an unchanged value ends the walk.
  // Activating the parent of an object whose m_activeSelf is false gives true && false, still
  // false, and its subtree is left alone.
  if (now == m_activeInHierarchy) return;
  m_activeInHierarchy = now;
  if (!now) {
    // Deactivation stops this object's routines (not its delayed calls).
    for (Component* c : m_components)
      if (c->classInfo().isA(Behaviour::staticClass())) m_world->m_scheduler.stopOwnedBy(c);
  }
  runLifecycle();
  for (Transform* c : m_transform.m_children)
    c->object().updateActiveInHierarchy(now);
}

void SceneObject::runLifecycle() {
  if (m_held || m_destroyed) return;
  // Components added by a callback below are handled by attach().
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    // Indexing still works when a callback grows the vector, which could invalidate iterators.
    Component* c = m_components[i];
    if (c->m_destroyed) continue;
    if (m_activeInHierarchy && !c->m_created) {
      // Set before the call, so that a nested run started by onCreate does not create the
      // component twice.
      c->m_created = true;
      callGuarded(*c, Callback::Create, [c] { c->onCreate(); });
    }
    if (c->classInfo().isA(Behaviour::staticClass())) static_cast<Behaviour*>(c)->refreshEnabled();
  }
}

Component& SceneObject::attach(std::unique_ptr<Component> owned) {
  Component* c = owned.release();
  c->m_object = this;
  c->m_class = &c->classInfo();
  // Runs before the component is in the list, so a lookup made from onAttach does not find it,
  // though m_object is already set. Unlike onCreate, it also runs on held and inactive objects.
  c->onAttach();
  m_components.push_back(c);
  countClass(c->m_class, 1);
  if (c->classInfo().isA(Behaviour::staticClass()))
    m_world->registerBehaviour(*static_cast<Behaviour*>(c));
  // Otherwise onCreate is left to a later runLifecycle(), once the object is active and no longer
  // held.
  if (!m_held && !m_destroyed && m_activeInHierarchy) {
    c->m_created = true;
    callGuarded(*c, Callback::Create, [c] { c->onCreate(); });
    if (c->classInfo().isA(Behaviour::staticClass())) static_cast<Behaviour*>(c)->refreshEnabled();
  }
  return *c;
}

Component* SceneObject::addComponent(const ClassInfo& type) {
  if (!type.create) {
    Log::error("cannot add \"" + type.name + "\" to \"" + name + "\": the class is abstract");
    return nullptr;
  }
  return &attach(std::unique_ptr<Component>(type.create()));
}

void SceneObject::countClass(const ClassInfo* type, int delta) {
  m_world->noteClassChange(*type);
  auto it = std::find_if(m_classes.begin(), m_classes.end(),
                         [type](const auto& e) { return e.first == type; });
  if (it == m_classes.end()) it = m_classes.insert(it, {type, 0});
  it->second += delta;
  // hasComponent() takes an entry as a hit without reading its count, so a class must go with its
  // last component: a count of 2 falls to 1, then to 0 and is erased.
  if (it->second <= 0) m_classes.erase(it);
}

bool SceneObject::hasComponent(const ClassInfo& type) const {
  for (const auto& [cls, count] : m_classes)
    if (cls->isA(type)) return true;
  return false;
}

Component* SceneObject::getComponent(const ClassInfo& type) const {
  if (!hasComponent(type)) return nullptr;
  for (Component* c : m_components)
    if (c->m_class->isA(type)) return c;
  return nullptr;
}

Component* SceneObject::getComponentInChildren(const ClassInfo& type, bool includeInactive) const {
  // An inactive object's descendants are inactive too, so the whole subtree can be skipped.
  if (!includeInactive && !m_activeInHierarchy) return nullptr;
  if (Component* c = getComponent(type)) return c;
  for (const Transform* t : m_transform.m_children)
    if (Component* c = t->object().getComponentInChildren(type, includeInactive)) return c;
  return nullptr;
}

void SceneObject::getComponentsInChildren(const ClassInfo& type, bool includeInactive,
                                          std::vector<Component*>& out) const {
  if (!includeInactive && !m_activeInHierarchy) return;
  for (Component* c : m_components)
    if (c->m_class->isA(type)) out.push_back(c);
  for (const Transform* t : m_transform.m_children)
    t->object().getComponentsInChildren(type, includeInactive, out);
}

Component* SceneObject::getComponentInParent(const ClassInfo& type) const {
  for (const SceneObject* o = this; o;
       o = o->m_transform.m_parent ? &o->m_transform.m_parent->object() : nullptr)
    if (Component* c = o->getComponent(type)) return c;
  return nullptr;
}

int SceneObject::sendMessage(const std::string& op, const Value& arg) {
  int called = 0;
  const std::vector<Component*> list = m_components;  // a call may add components
  for (Component* c : list) {
    if (const MethodInfo* m = c->classInfo().method(op)) {
      callGuarded(*c, Callback::Message, [&] { m->invoke(*c, arg); });
      ++called;
    }
  }
  return called;
}

}  // namespace zf
