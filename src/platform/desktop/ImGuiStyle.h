#pragma once
// Dear ImGui's own widgets (the hosts' dialogs, the console) in the game's colours: dark navy
// panels with rounded corners, slate buttons, amber for what is active.
#include <imgui.h>

namespace zf {

void applyGameStyle(ImGuiStyle& style);

}  // namespace zf
