#include "platform/desktop/SaveNoticeView.h"

#include <imgui.h>

#include <algorithm>

namespace zf {

void drawSaveNotice(const std::string& text, float displayWidth) {
  if (text.empty()) return;
  const ImVec2 size = ImGui::CalcTextSize(text.c_str());
  const ImVec2 pad(14, 6);
  const float w = std::min(displayWidth, size.x + 2 * pad.x);
  ImGui::SetNextWindowPos(ImVec2(std::max(0.0f, (displayWidth - w) * 0.5f), 8));
  ImGui::SetNextWindowSize(ImVec2(w, size.y + 2 * pad.y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, pad);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.55f, 0.08f, 0.06f, 0.92f));
  ImGui::Begin("##save-notice", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoInputs);
  ImGui::TextUnformatted(text.c_str());
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
}

}  // namespace zf
