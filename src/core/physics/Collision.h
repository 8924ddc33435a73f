#pragma once
// What a behaviour learns about a collision contact: the other collider, its rigid body, the
// touching points and the velocity of this side relative to the other, taken before the step
// that made the contact. Valid during the callback only.
#include <span>

#include "core/math/Types.h"

namespace zf {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // unit, pointing from the other collider toward this one
  float separation = 0;  // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

class Collision {
 public:
  Collider* collider = nullptr;            // the other collider
  Rigidbody* rigidbody = nullptr;          // its attached rigid body, null when static
  Vec3 relativeVelocity{0, 0, 0};          // this side's velocity minus the other's
  std::span<const ContactPoint> contacts;  // empty for an exit

  SceneObject& object() const;   // the other collider's object
  Transform& transform() const;  // and its transform
};

}  // namespace zf
