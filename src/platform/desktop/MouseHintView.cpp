#include "platform/desktop/MouseHintView.h"

#include <imgui.h>

namespace zf {

void drawMouseHint(MouseHint hint, const std::string& text, float displayWidth,
                   float displayHeight) {
  if (hint == MouseHint::None) return;
  const ImVec2 size = ImGui::CalcTextSize(text.c_str());
  const ImVec2 pad(8, 3);
  const ImVec2 box(size.x + 2 * pad.x, size.y + 2 * pad.y);
  ImGui::SetNextWindowPos(ImVec2(displayWidth - box.x - 6, displayHeight - box.y - 4));
  ImGui::SetNextWindowSize(box);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, pad);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  // Free stands out: look and fire do nothing until Alt.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, hint == MouseHint::Free
                                               ? ImVec4(0.65f, 0.38f, 0.05f, 0.85f)
                                               : ImVec4(0.05f, 0.07f, 0.12f, 0.45f));
  ImGui::PushStyleColor(ImGuiCol_Text,
                        hint == MouseHint::Free ? ImVec4(1, 1, 1, 1) : ImVec4(1, 1, 1, 0.7f));
  ImGui::Begin("##mouse-hint", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoInputs);
  ImGui::TextUnformatted(text.c_str());
  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(2);
}

}  // namespace zf
