/*
 * Each setter stores its local value as given and calls shapeChanged(), which tells the physics
 * server only while it holds the collider; shape() then supplies the unscaled geometry.
 */
#include "core/physics/BoxCollider.h"

namespace zf {

void BoxCollider::setCenter(Vec3 c) {
  m_center = c;
  shapeChanged();
}

void BoxCollider::setSize(Vec3 s) {
  m_size = s;
  shapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = m_center;
  s.size = m_size;
  return s;
}

ZF_REGISTER(BoxCollider) {
  r.property("center", &BoxCollider::center, &BoxCollider::setCenter)
      .property("size", &BoxCollider::size, &BoxCollider::setSize);
}

}  // namespace zf
