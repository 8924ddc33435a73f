#pragma once
// LookAtIK: turns the head toward a target by `weight`, at most `maxAngle` degrees away from
// where the animation points it. The head is the `head` object, else the head bone of the
// Animator on this object or below it.
//
// While enabled the component solves in its late tick; game code that runs the solver itself
// switches the component off and calls solver.update() after the animation step.
#include "core/object/Behaviour.h"
#include "core/object/Reflection.h"

namespace zf {

struct IKSolverLookAt {
  Ref<SceneObject> head;
  Vec3 axis{0, 0, 1};  // the head's facing, in its own axes
  Vec3 target{0, 0, 0};
  float weight = 0;  // 0..1
  float maxAngle = 70;

  void update();
  static void reflect(RecordFields<IKSolverLookAt>& r);

  Ref<SceneObject> owner;  // where to look for the Animator when `head` is empty
};

class LookAtIK : public Behaviour {
  ZF_COMPONENT(LookAtIK, Behaviour)
 public:
  IKSolverLookAt solver;
  void onCreate() override { solver.owner = object(); }
  void onLateUpdate() override { solver.update(); }
};

}  // namespace zf
