#pragma once
// A circle laid on the world as it is drawn: a band `ringWidth` wide in `ringColor` along it on
// whatever faces up there (the ground over hills, floors, roofs), and `outsideTint` (its alpha
// the strength) over everything lit that stands outside it, the sky too when the camera is out.
// The centre is its object's position, the radius half its object's scale along x: the diameter
// 1 of the zone's markers, scaled to a circle. The renderer draws the first two enabled.
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

class GroundCircle : public Behaviour {
  ZF_COMPONENT(GroundCircle, Behaviour)
 public:
  Color ringColor{1, 1, 1, 0.8f};
  float ringWidth = 0.5f;
  Color outsideTint{0, 0, 0, 0};

  Vec3 centre() const;
  float radius() const;

  // Enabled ones on active objects of the world, in the order they were enabled.
  static std::vector<GroundCircle*> allEnabled(const World& world);

  void onEnable() override;
  void onDisable() override;
  ~GroundCircle() override;
};

}  // namespace zf
