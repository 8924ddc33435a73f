#pragma once
// A facility the frame drives (physics, animation, input, drawing). The world calls every
// registered system at its fixed moments of the frame:
//   beginFrame  after the clock is sampled (input edges)
//   physicsStep after the behaviours' onFixedUpdate, once per 0.02 s step (world step, contacts)
//   animate     after onUpdate and the routines (state machines, animation events, IK pass)
//   render      after onLateUpdate, before the GUI pass
//   endFrame    after the GUI pass, before destroyed objects are freed
#include <string>

namespace zf {

class SceneObject;

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void beginFrame(float /*deltaTime*/) {}
  virtual void physicsStep(float /*fixedDeltaTime*/) {}
  virtual void animate(float /*deltaTime*/) {}
  virtual void render() {}
  virtual void endFrame() {}
  virtual void layerChanged(SceneObject& /*object*/) {}
};

}  // namespace zf
