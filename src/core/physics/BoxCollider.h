#pragma once
// A box collider: centre and size in the object's local space.
#include "core/physics/Collider.h"

namespace zf {

class BoxCollider : public Collider {
  ZF_COMPONENT(BoxCollider, Collider)
 public:
  Vec3 center() const { return m_center; }
  void setCenter(Vec3 c);
  Vec3 size() const { return m_size; }
  void setSize(Vec3 s);
  ColliderShape shape() const override;

 private:
  Vec3 m_center{0, 0, 0};
  Vec3 m_size{1, 1, 1};
};

}  // namespace zf
