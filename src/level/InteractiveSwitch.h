#pragma once
// One stage of a target-practice course, on a trigger volume. Touching it raises its minion
// dummies and lays its boss down; once every minion is down the boss rises, and once the boss
// is down the switch hides and reveals `nextStage`. A `timeTrial` switch starts the clock of the
// object named "Timer"; a `levelEnd` switch skips the dummies, stops the clock and reveals its
// next stage.
//
// "Visible" means the object's box collider (the trigger) and mesh renderer are both enabled: a
// hidden switch cannot be touched. `targets` should hold exactly one boss.
#include <vector>

#include "core/engine/Engine.h"
#include "core/kit/TargetDummy.h"
#include "core/kit/TimeTrialClock.h"
#include "core/object/Reflection.h"

namespace zf {

class InteractiveSwitch : public Behaviour {
  ZF_COMPONENT(InteractiveSwitch, Behaviour)
 public:
  enum class State { DISABLED = 0, MINIONS = 1, BOSS = 2, END = 3 };

  // In declaration order; the scene sets the first six.
  std::vector<Ref<TargetDummy>> targets;
  bool startVisible = false;
  Ref<InteractiveSwitch> nextStage;
  bool levelEnd = false;
  bool timeTrial = false;
  Asset<AudioClip> activateSound;
  Ref<SceneObject> player;
  Ref<TargetDummy> boss;
  int minionsDead = 0;
  State currentState = State::DISABLED;
  Ref<TimeTrialClock> timer;

  // MINIONS when active, else DISABLED; shows or hides the switch.
  void ToggleState(bool active, bool visible);

  void onCreate() override;
  void onUpdate() override;
  void onTriggerEnter(Collider& other) override;

 private:
  void revealNextStage();
};

}  // namespace zf
