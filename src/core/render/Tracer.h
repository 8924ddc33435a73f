#pragma once
// A shot's streak: `length` long, it flies from the muzzle to where the shot ends at `speed`
// (units a second of game time), fading as it goes, and destroys its object once its tail has
// arrived. Drawn by the LineRenderer on its object, whose two world points it sets.
#include "core/object/Reflection.h"

namespace zf {

class Tracer : public Behaviour {
  ZF_COMPONENT(Tracer, Behaviour)
 public:
  float speed = 250;
  float length = 4;

  // Starts the flight with the head already `length` out of the muzzle, so it shows at once.
  void fire(Vec3 from, Vec3 to);
  void onUpdate() override;

 private:
  void place();
  Vec3 m_from{0, 0, 0}, m_direction{0, 0, 1};
  float m_distance = 0, m_travelled = 0, m_alpha = 1;
  bool m_flying = false;
};

}  // namespace zf
