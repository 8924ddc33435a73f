/*
 * Forwards each query to the input system found in the current world at that moment, keeping no
 * pointer between calls, so a change of world or system needs no notice here.
 */
#include "core/input/Input.h"

#include "core/input/InputSystem.h"
#include "core/object/World.h"

namespace zf::Input {

InputSystem* system() {
  // exists() is asked first, so current() is not called without a world.
  return World::exists() ? World::current().findSystem<InputSystem>() : nullptr;
}

bool getButton(std::string_view name) {
  InputSystem* s = system();
  return s && s->getButton(name);
}

bool getButtonDown(std::string_view name) {
  InputSystem* s = system();
  return s && s->getButtonDown(name);
}

bool getButtonUp(std::string_view name) {
  InputSystem* s = system();
  return s && s->getButtonUp(name);
}

float getAxis(std::string_view name) {
  InputSystem* s = system();
  return s ? s->getAxis(name) : 0.0f;
}

}  // namespace zf::Input
