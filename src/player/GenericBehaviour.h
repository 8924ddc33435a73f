#pragma once
// The base of the player's behaviours. The behaviour manager on the same object hands the
// physics-tick and late-tick work to the behaviour whose turn it is through the two local steps;
// OnOverride tells the current behaviour that another one has taken over.
#include "core/object/Reflection.h"

namespace zf {

class BasicBehaviour;

class GenericBehaviour : public Behaviour {
  ZF_COMPONENT(GenericBehaviour, Behaviour)
 public:
  int speedFloat = 0;  // hash of "Speed"
  Ref<BasicBehaviour> behaviourManager;
  int behaviourCode = 0;  // one code per class, never 0
  bool canSprint = true;

  virtual void LocalFixedUpdate() {}
  virtual void LocalLateUpdate() {}
  virtual void OnOverride() {}

  int GetBehaviourCode() const { return behaviourCode; }
  bool AllowSprint() const { return canSprint; }

  // The code of a behaviour class: positive, because the manager tests a held lock with > 0.
  static int codeOf(const ClassInfo& type);

  void onCreate() override;
};

}  // namespace zf
