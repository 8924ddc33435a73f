/*
 * Forwards transform, world, name and tag queries to m_object, which is null until SceneObject
 * sets it, so none of them may be called from a constructor.
 */
#include "core/object/Component.h"

#include "core/object/SceneObject.h"

namespace zf {

ClassInfo& Component::staticClass() {
  static ClassInfo& info = Registry::declare("Component", nullptr, nullptr);
  return info;
}

Transform& Component::transform() const {
  return m_object->transform();
}
World& Component::world() const {
  return m_object->world();
}
const std::string& Component::name() const {
  return m_object->name;
}
bool Component::compareTag(const std::string& tag) const {
  return m_object->tag == tag;
}

}  // namespace zf
