#pragma once
// Calling game code back: every engine call into a component's callback goes through
// callGuarded, so what the callback throws stops at that call (World.h: failing callbacks).
#include <cstdint>
#include <exception>

#include "core/object/Component.h"

namespace zf {

enum class Callback : std::uint8_t {
  Create,
  Enable,
  Start,
  FixedUpdate,
  Update,
  LateUpdate,
  IK,
  Gui,
  Disable,
  Destroy,
  ApplicationQuit,
  TriggerEnter,
  TriggerStay,
  TriggerExit,
  CollisionEnter,
  CollisionStay,
  CollisionExit,
  Message,  // animation events and host messages (sendMessage)
  Event,    // UI event bindings
};

const char* callbackName(Callback which);

// Reports a callback that threw to the component's world (logs it, or fails the load running it).
void callbackFailed(Component& c, Callback which, const char* what) noexcept;

template <class F>
void callGuarded(Component& c, Callback which, F&& fn) noexcept {
  try {
    fn();
  } catch (const std::exception& e) {
    callbackFailed(c, which, e.what());
  } catch (...) {
    callbackFailed(c, which, "an exception that is not a std::exception");
  }
}

}  // namespace zf
