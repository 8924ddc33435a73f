#pragma once
// Cloning a tree of scene objects through the class registry: every object with its name, tag,
// layer, active flag and placement, every component with its registered fields. References that
// point inside the cloned tree are remapped to the clone; others keep pointing where they did.
// The clone gets its lifecycle calls (onCreate, onEnable) once it is whole.
#include "core/math/Types.h"

namespace zf {

class SceneObject;
class Transform;

// Without a parent the clone is a root of the active scene at the original's world placement;
// with one it keeps the original's local placement under the new parent.
SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                         Transform* parent = nullptr);

}  // namespace zf
