/*
 * Runs the stage as a small state machine. The player's touch moves it to MINIONS, the per-tick
 * update then moves it on to BOSS and back to DISABLED, and ending a stage makes the next switch
 * touchable. ToggleState keeps the state, the trigger and the renderer in step, while the raising
 * of the boss sets the state directly.
 */
#include "level/InteractiveSwitch.h"

#include "core/engine/Engine.h"
#include "core/kit/KitNames.h"
#include "core/physics/BoxCollider.h"
#include "core/render/MeshRenderer.h"

namespace zf {

// The names are paired with numbers by hand, so a change to the enum's values in the header has to
// be repeated here.
ZF_ENUM(InteractiveSwitch::State, {{"DISABLED", 0}, {"MINIONS", 1}, {"BOSS", 2}, {"END", 3}});

ZF_REGISTER(InteractiveSwitch) {
  r.field("targets", &InteractiveSwitch::targets)
      .field("startVisible", &InteractiveSwitch::startVisible)
      .field("nextStage", &InteractiveSwitch::nextStage)
      .field("levelEnd", &InteractiveSwitch::levelEnd)
      .field("timeTrial", &InteractiveSwitch::timeTrial)
      .field("activateSound", &InteractiveSwitch::activateSound)
      .field("player", &InteractiveSwitch::player)
      .field("boss", &InteractiveSwitch::boss)
      .field("minionsDead", &InteractiveSwitch::minionsDead)
      .field("currentState", &InteractiveSwitch::currentState)
      .field("timer", &InteractiveSwitch::timer);
}

// Can produce just MINIONS or DISABLED; BOSS and END are assigned directly elsewhere. A missing
// collider or renderer is skipped.
void InteractiveSwitch::ToggleState(bool active, bool visible) {
  currentState = active ? State::MINIONS : State::DISABLED;
  if (auto* trigger = getComponent<BoxCollider>()) trigger->setEnabled(visible);
  if (auto* renderer = getComponent<MeshRenderer>()) renderer->setEnabled(visible);
}

void InteractiveSwitch::onCreate() {
  player = world().findWithTag("Player");
  ToggleState(false, startVisible);
  SceneObject* t = world().find(kit::kTimerName);
  timer = t ? t->getComponent<TimeTrialClock>() : nullptr;
  // Must follow ToggleState, which would overwrite END with DISABLED.
  currentState = levelEnd ? State::END : State::DISABLED;
}

void InteractiveSwitch::revealNextStage() {
  if (nextStage) nextStage->ToggleState(false, true);
}

void InteractiveSwitch::onTriggerEnter(Collider& other) {
  if (!player || &other.object() != player.get()) return;
  // The branch goes by the flag and not by the state, because being revealed by an earlier stage
  // resets END to DISABLED.
  if (levelEnd) {
    if (timer) timer->StopClock();
    ToggleState(false, false);
    revealNextStage();
  } else {
    // A clock that is already running is left alone, so a later timed stage does not restart it.
    if (timeTrial && timer && !timer->running) timer->StartClock();
    ToggleState(true, false);
    for (const Ref<TargetDummy>& dummy : targets) {
      if (!dummy) continue;
      if (dummy->boss) {
        // Remembered here because the update raises and watches the boss through this field.
        boss = dummy;
        dummy->Kill();
      } else {
        dummy->Revive();
      }
    }
  }
  engine().audio().playClipAtPoint(activateSound, transform().position() + vec3::up);
}

void InteractiveSwitch::onUpdate() {
  switch (currentState) {
    case State::MINIONS: {
      // Recounted from zero each tick, so a fallen dummy is not added twice.
      minionsDead = 0;
      for (const Ref<TargetDummy>& dummy : targets)
        if (dummy && !dummy->boss && dummy->dead) ++minionsDead;
      // The one left out is the boss: with four targets, three dead minions give 3 == 4 - 1.
      if (minionsDead == static_cast<int>(targets.size()) - 1) {
        if (boss) boss->Revive();
        currentState = State::BOSS;
      }
      break;
    }
    case State::BOSS:
      // A boss whose object is gone counts as down.
      if (!boss || boss->dead) {
        // Leaving BOSS here makes the reveal below happen once per run of the stage.
        ToggleState(false, false);
        revealNextStage();
      }
      break;
    default:
      break;
  }
}

}  // namespace zf
