/*
 * The setters store their value unchecked and call shapeChanged(), so a capsule the server already
 * holds is reported as changed. shape() packs the values unscaled, leaving negative sizes to
 * scaled() and a too small height to worldBounds() and appendTriangles().
 */
#include "core/physics/CapsuleCollider.h"

namespace zf {

ZF_ENUM(CapsuleDirection, {{"X", int(CapsuleDirection::X)},
                           {"Y", int(CapsuleDirection::Y)},
                           {"Z", int(CapsuleDirection::Z)}});

void CapsuleCollider::setCenter(Vec3 c) {
  m_center = c;
  shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
  m_radius = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  m_height = h;
  shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection d) {
  m_direction = d;
  shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = m_center;
  s.radius = m_radius;
  s.height = m_height;
  // The enum's numbers double as vector indices in scaled(), 0 for X to 2 for Z, so they must not
  // be renumbered.
  s.direction = static_cast<int>(m_direction);
  return s;
}

ZF_REGISTER(CapsuleCollider) {
  r.property("center", &CapsuleCollider::center, &CapsuleCollider::setCenter)
      .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
      .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
      .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

}  // namespace zf
