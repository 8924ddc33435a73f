/*
 * Walks from the object up to its root, putting each name in front.
 */
#include "core/scene/ObjectPath.h"

#include "core/object/SceneObject.h"

namespace zf {

std::string pathOf(const SceneObject& object) {
  std::string path;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    path = "/" + t->object().name + path;
  return path;
}

}  // namespace zf
