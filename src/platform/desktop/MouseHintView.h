#pragma once
// A small note in the bottom right corner while a match is played with the mouse: whether the
// mouse looks and fires (captured) or is free for the on-screen controls, and that Alt switches.
// Call inside an ImGui frame; sizes in ImGui's window points.
#include <string>

namespace zf {

enum class MouseHint { None, Captured, Free };

// The row of the text table each shows.
inline constexpr const char* kMouseCapturedHint = "host.mouse.captured";
inline constexpr const char* kMouseFreeHint = "host.mouse.free";

// `text`: the hint's row in the game's language.
void drawMouseHint(MouseHint hint, const std::string& text, float displayWidth,
                   float displayHeight);

}  // namespace zf
