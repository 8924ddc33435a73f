/*
 * Merges the enabled flag, the object's active state and the component's life stage into single
 * onEnable and onDisable transitions, and starts routines and delayed calls in the world's
 * scheduler with this behaviour as owner.
 */
#include "core/object/Behaviour.h"

#include "core/log/Log.h"
#include "core/object/SceneObject.h"
#include "core/object/World.h"

namespace zf {

ClassInfo& Behaviour::staticClass() {
  static ClassInfo& info = Registry::declare("Behaviour", &Component::staticClass(), nullptr);
  return info;
}

void Behaviour::setEnabled(bool on) {
  if (m_enabled == on) return;
  m_enabled = on;
  refreshEnabled();
}

void Behaviour::refreshEnabled() {
  const SceneObject& o = object();
  const bool want = m_enabled && m_created && !m_destroyed && o.activeInHierarchy() && !o.m_held;
  if (want != m_enableCalled) {
    // Recorded before the callback, so a nested change compares against the new state: if onEnable
    // calls setEnabled(false), the inner call runs onDisable and leaves this false.
    m_enableCalled = want;
    m_ticking = want && m_started;
    if (want) {
      if (!m_started) world().queueStart(*this);
      callGuarded(*this, Callback::Enable, [this] { onEnable(); });
    } else {
      callGuarded(*this, Callback::Disable, [this] { onDisable(); });
    }
  }
  // Worked out again because the callback may have disabled or destroyed the behaviour.
  m_ticking = m_enableCalled && m_started && !m_destroyed;
}

RoutineId Behaviour::startRoutine(Routine routine) {
  // m_enabled is not tested: a disabled behaviour on an active object can still start routines.
  if (m_destroyed || !object().activeInHierarchy()) {
    Log::warning("routine not started: \"" + object().name + "\" is inactive");
    return 0;
  }
  return world().scheduler().start(std::move(routine), this);
}

void Behaviour::stopRoutine(RoutineId id) {
  world().scheduler().stop(id);
}
void Behaviour::stopAllRoutines() {
  world().scheduler().stopOwnedBy(this);
}

void Behaviour::scheduleCall(std::function<void()> fn, float delay, float period, std::string key) {
  if (m_destroyed) return;
  // A negative period becomes 0, the value invoke passes for a single call.
  if (period < 0) period = 0;
  world().scheduler().invoke(this, std::move(fn), delay, period, std::move(key));
}

void Behaviour::cancelInvoke() {
  world().scheduler().cancelCalls(this);
}
void Behaviour::cancelCalls(const std::string& key) {
  world().scheduler().cancelCalls(this, key);
}
bool Behaviour::invoking(const std::string& key) const {
  return const_cast<Behaviour*>(this)->world().scheduler().invoking(this, key);
}

}  // namespace zf
