#pragma once
// A sphere collider: centre in the object's local space and radius.
#include "core/physics/Collider.h"

namespace zf {

class SphereCollider : public Collider {
  ZF_COMPONENT(SphereCollider, Collider)
 public:
  Vec3 center() const { return m_center; }
  void setCenter(Vec3 c);
  float radius() const { return m_radius; }
  void setRadius(float r);
  ColliderShape shape() const override;

 private:
  Vec3 m_center{0, 0, 0};
  float m_radius = 0.5f;
};

}  // namespace zf
