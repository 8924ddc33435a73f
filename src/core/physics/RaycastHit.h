#pragma once
// The closest hit of a ray or sphere cast. The references empty themselves once their targets
// are freed, so a hit kept in a field is safe to read later (its point and normal stay valid).
#include <string>

#include "core/object/Ref.h"
#include "core/physics/Collider.h"
#include "core/physics/Rigidbody.h"

namespace zf {

struct RaycastHit {
  Vec3 point{0, 0, 0};   // where the ray met the surface (for a sphere: the touching point)
  Vec3 normal{0, 0, 0};  // surface normal there, unit length, facing the caster
  float distance = 0;    // from the cast's origin to the point (for a sphere: how far it moved)
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the collider's attached rigid body, empty for a static collider

  // The hit collider's own transform and object (null when the collider is gone).
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
  SceneObject* object() const { return collider ? &collider->object() : nullptr; }
  bool compareTag(const std::string& tag) const { return collider && collider->compareTag(tag); }
};

}  // namespace zf
