#pragma once
// A line of text in a box of its own that takes no input, so taps go through it to the game: the
// screen notes of the desktop front end. Call inside an ImGui frame; sizes in ImGui's window
// points.
#include <imgui.h>

#include <string>

namespace zf {

struct NoteStyle {
  ImVec2 padding;
  ImVec4 background;
  ImVec4 text{1, 1, 1, 1};
  float border = 1;  // ImGui's window border
};

// The box `text` needs with `padding` round it.
ImVec2 noteSize(const std::string& text, ImVec2 padding);

// Draws `text` in a box of `size` at `topLeft`; `id` names the ImGui window ("##…").
void drawNote(const char* id, const std::string& text, ImVec2 topLeft, ImVec2 size,
              const NoteStyle& style);

}  // namespace zf
