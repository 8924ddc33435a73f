// Registration of the engine's own classes.
#include "core/object/Reflection.h"

namespace zf {

// Reading or copying this field goes through setEnabled, so its effects run as for a call from
// code.
ZF_REGISTER(Behaviour) {
  r.property("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
}

// A read parses into a temporary before the setter runs, so a malformed value does not reach the
// transform.
ZF_REGISTER(Transform) {
  r.property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
      .property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
      .property("localScale", &Transform::localScale, &Transform::setLocalScale)
      .property("position", &Transform::position, &Transform::setPosition)
      .property("rotation", &Transform::rotation, &Transform::setRotation);
}

}  // namespace zf
