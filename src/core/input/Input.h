#pragma once
// The touch controls as game code queries them, on the current world's input system. Without an
// input system every button is up and every axis 0.
//
//   if (Input::getButtonDown("Aidkit")) ...
//   const float h = Input::getAxis("Horizontal");   // in [-1, 1]
#include <string_view>

namespace zf {

class InputSystem;

namespace Input {
bool getButton(std::string_view name);      // held in this frame
bool getButtonDown(std::string_view name);  // went down in this frame
bool getButtonUp(std::string_view name);    // went up in this frame
float getAxis(std::string_view name);
// The current world's input system, or null.
InputSystem* system();
}  // namespace Input

}  // namespace zf
