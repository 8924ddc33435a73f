#pragma once
// AimIK: turns a chain of bones (spine to hand, say) so that an axis of the aimed transform (a
// weapon's muzzle, or the last bone) points at a target. The turn is shared along the chain,
// more of it toward the end, and applied by `weight` over the animated pose: 0 leaves the pose
// as it is, 1 points the axis at the target.
//
// While enabled the component solves in its late tick; game code that runs the solver itself
// switches the component off and calls solver.update() after the animation step.
#include <vector>

#include "core/object/Behaviour.h"
#include "core/object/Reflection.h"

namespace zf {

struct IKSolverAim {
  std::vector<Ref<SceneObject>> bones;  // each below the one before; root first
  Ref<SceneObject> transform;           // the aimed object; the last bone when empty
  Vec3 axis{0, 0, 1};                   // in the aimed object's own axes
  Vec3 target{0, 0, 0};                 // world point
  float weight = 0;                     // 0..1
  int iterations = 4;

  void update();
  static void reflect(RecordFields<IKSolverAim>& r);
};

class AimIK : public Behaviour {
  ZF_COMPONENT(AimIK, Behaviour)
 public:
  IKSolverAim solver;
  void onLateUpdate() override { solver.update(); }
};

}  // namespace zf
