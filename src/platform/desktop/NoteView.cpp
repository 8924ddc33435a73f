/*
 * Sizes and draws notes as undecorated ImGui windows; callers measure with noteSize, place the
 * box, then pass it to drawNote with the same style.
 */
#include "platform/desktop/NoteView.h"

namespace zf {

ImVec2 noteSize(const std::string& text, ImVec2 padding) {
  const ImVec2 size = ImGui::CalcTextSize(text.c_str());
  return ImVec2(size.x + 2 * padding.x, size.y + 2 * padding.y);
}

void drawNote(const char* id, const std::string& text, ImVec2 topLeft, ImVec2 size,
              const NoteStyle& style) {
  // Position, size and styles must be set before Begin, which applies them to this window.
  ImGui::SetNextWindowPos(topLeft);
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, style.padding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, style.border);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, style.background);
  ImGui::PushStyleColor(ImGuiCol_Text, style.text);
  ImGui::Begin(id, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoInputs);
  ImGui::TextUnformatted(text.c_str());
  ImGui::End();
  // The counts match the pushes above; otherwise the style would carry over into later windows.
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(2);
}

}  // namespace zf
