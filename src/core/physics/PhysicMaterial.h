#pragma once
// Surface properties of a collider. Two touching colliders use the average of their values.
// The simulation has one friction coefficient per surface: it uses dynamicFriction; staticFriction
// is kept for game code that reads it back.
#include "core/reflect/FieldTraits.h"

namespace zf {

struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;

  friend bool operator==(const PhysicMaterial&, const PhysicMaterial&) = default;

  static void reflect(RecordFields<PhysicMaterial>& r) {
    r.field("dynamicFriction", &PhysicMaterial::dynamicFriction)
        .field("staticFriction", &PhysicMaterial::staticFriction)
        .field("bounciness", &PhysicMaterial::bounciness);
  }
};

}  // namespace zf
