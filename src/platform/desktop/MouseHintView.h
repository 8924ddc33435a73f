#pragma once
// A small note in the bottom right corner while a match is played with the mouse: whether the
// mouse looks and fires (captured) or is free for the on-screen controls, and that Alt switches.
// Call inside an ImGui frame; sizes in ImGui's window points.

namespace zf {

enum class MouseHint { None, Captured, Free };

inline constexpr const char* kMouseCapturedHint = "Mouse: look and fire  |  Alt frees it";
inline constexpr const char* kMouseFreeHint = "Mouse free  |  Alt: look and fire";

void drawMouseHint(MouseHint hint, float displayWidth, float displayHeight);

}  // namespace zf
