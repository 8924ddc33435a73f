#pragma once
// Lifts the character onto low obstacles in its path: while grounded and moving, a short ray
// looks down just ahead of the body in the input direction; when it meets something not tagged
// "Ground" or "Player", the body's whole velocity becomes upPower × (hit point − body position),
// which carries it up and onto the obstacle's top. Reads the movement axes "H" and "V" the
// behaviour manager writes to the animator.
#include "core/anim/Animator.h"
#include "core/object/Reflection.h"
#include "core/physics/Rigidbody.h"

namespace zf {

class SlopeController : public Behaviour {
  ZF_COMPONENT(SlopeController, Behaviour)
 public:
  Ref<Rigidbody> rig;  // first on the object or below it, found on creation
  Ref<Animator> anim;  // likewise
  float r = 0.5f;      // input to probe distance
  float Height = 0.3f;
  float D = 0.3f;  // probe length
  float upPower = 10;

  void onCreate() override;
  void onUpdate() override;
};

}  // namespace zf
