#pragma once
// A component with `enabled` and the frame callbacks. Callbacks run only while the behaviour is
// enabled and its object is active in the hierarchy; onStart runs once, in the first frame in
// which that holds, before the behaviour's first frame tick.
//
// Routines started here are owned by this behaviour: they stop when its object is destroyed or
// deactivated, not when the behaviour is disabled. Delayed and repeating calls run on scaled time
// and stop only with the object's destruction (or cancelInvoke).
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "core/object/Component.h"
#include "core/time/Routine.h"
#include "core/time/Scheduler.h"

namespace zf {

class Collider;
class Collision;

// The callbacks the world calls on every ticking behaviour, each frame or physics step. A class
// that does not override one is left out of its pass (Component::frameCallbacks).
//
// DrawingOnly: a class whose frame work only feeds drawing (it places what is drawn and nothing
// else reads) declares `static constexpr bool kDrawingOnly = true;`. Its frame callbacks then
// run only in a world that draws (World::setDrawing, set with a renderer that draws); elsewhere
// what it writes stays as it was, and state checksums leave its object's placement out.
//
// Contacts: the class overrides one of the trigger or collision callbacks; the contact tracker
// calls no other, so the colliders of an object of 20,000 of them cost nothing per contact.
namespace FrameCallbacks {
constexpr std::uint8_t FixedUpdate = 1, Update = 2, LateUpdate = 4, Gui = 8;
constexpr std::uint8_t All = FixedUpdate | Update | LateUpdate | Gui;
constexpr std::uint8_t DrawingOnly = 16;
constexpr std::uint8_t Contacts = 32;
}  // namespace FrameCallbacks

class Behaviour : public Component {
 public:
  static ClassInfo& staticClass();
  const ClassInfo& classInfo() const override { return staticClass(); }

  // A class declared without ZF_COMPONENT gets every pass and every contact.
  std::uint8_t frameCallbacks() const override {
    return FrameCallbacks::All | FrameCallbacks::Contacts;
  }

  bool enabled() const { return m_enabled; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return m_enableCalled; }

  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onFixedUpdate() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onIK(int /*layer*/) {}
  virtual void onGui() {}
  virtual void onDisable() {}
  virtual void onApplicationQuit() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*c*/) {}
  virtual void onCollisionStay(const Collision& /*c*/) {}
  virtual void onCollisionExit(const Collision& /*c*/) {}

  // Runs the routine at once up to its first wait. On an inactive object nothing starts (a
  // warning is logged) and 0 is returned.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  template <class T>
  void invoke(void (T::*op)(), float delay) {
    schedule(op, delay, 0);
  }
  template <class T>
  void invokeRepeating(void (T::*op)(), float first, float period) {
    schedule(op, first, period);
  }
  template <class T>
  void cancelInvoke(void (T::*op)()) {
    cancelCalls(keyOf(op));
  }
  void cancelInvoke();
  template <class T>
  bool isInvoking(void (T::*op)()) const {
    return invoking(keyOf(op));
  }
  bool isInvoking() const { return invoking({}); }

 private:
  friend class World;
  friend class SceneObject;

  template <class T>
  static std::string keyOf(void (T::*op)()) {
    std::string key(sizeof(op), '\0');
    std::memcpy(key.data(), &op, sizeof(op));
    return key;
  }
  template <class T>
  void schedule(void (T::*op)(), float delay, float period) {
    T* self = static_cast<T*>(this);
    scheduleCall([self, op] { (self->*op)(); }, delay, period, keyOf(op));
  }
  void scheduleCall(std::function<void()> fn, float delay, float period, std::string key);
  void cancelCalls(const std::string& key);
  bool invoking(const std::string& key) const;
  // Calls onEnable / onDisable when "enabled and active in the hierarchy" changes.
  void refreshEnabled();

  bool m_enabled = true;
  bool m_enableCalled = false;
  bool m_started = false;
  bool m_startQueued = false;  // waits in the world's queue of first ticks
  bool m_ticking = false;      // started, enabled, active and not destroyed: frame callbacks run
  std::size_t m_slot = 0;      // index in the world's dispatch list
};

}  // namespace zf
