#pragma once
// A capsule collider: centre, radius, height end to end (a height below twice the radius makes a
// sphere) and the local axis it lies along.
#include "core/physics/Collider.h"

namespace zf {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
  ZF_COMPONENT(CapsuleCollider, Collider)
 public:
  Vec3 center() const { return m_center; }
  void setCenter(Vec3 c);
  float radius() const { return m_radius; }
  void setRadius(float r);
  float height() const { return m_height; }
  void setHeight(float h);
  CapsuleDirection direction() const { return m_direction; }
  void setDirection(CapsuleDirection d);
  ColliderShape shape() const override;

 private:
  Vec3 m_center{0, 0, 0};
  float m_radius = 0.5f;
  float m_height = 2;
  CapsuleDirection m_direction = CapsuleDirection::Y;
};

}  // namespace zf
