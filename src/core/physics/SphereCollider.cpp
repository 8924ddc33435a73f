/*
 * Keeps a sphere's centre and radius, calls shapeChanged() after either is set, and builds a new
 * ColliderShape from the current values each time shape() is called.
 */
#include "core/physics/SphereCollider.h"

namespace zf {

void SphereCollider::setCenter(Vec3 c) {
  m_center = c;
  shapeChanged();
}

void SphereCollider::setRadius(float r) {
  m_radius = r;
  shapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = m_center;
  s.radius = m_radius;
  return s;
}

ZF_REGISTER(SphereCollider) {
  r.property("center", &SphereCollider::center, &SphereCollider::setCenter)
      .property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

}  // namespace zf
