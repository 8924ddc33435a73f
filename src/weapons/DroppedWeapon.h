#pragma once
// Keeps a loose weapon out of the ground. A thin thing that lands spinning can sink into a surface
// and slip through it; each physics step this follows the middle of the weapon's box, and when the
// middle has crossed a static surface since the last step, the weapon is put back on that surface,
// at rest. A carried (kinematic) weapon is left alone.
#include "core/math/Types.h"
#include "core/object/Reflection.h"

namespace zf {

class BoxCollider;
class Rigidbody;

class DroppedWeapon : public Behaviour {
  ZF_COMPONENT(DroppedWeapon, Behaviour)
 public:
  // Adds the guard to a weapon that has just been let go of (once; a second call keeps the first).
  static DroppedWeapon& on(SceneObject& weapon);

  void onFixedUpdate() override;

 private:
  Vec3 middle() const;
  Ref<Rigidbody> m_body;
  Ref<BoxCollider> m_box;
  Vec3 m_last{0, 0, 0};
  bool m_tracking = false;
};

}  // namespace zf
