/*
 * Begins from ImGui's stock dark theme and overwrites sizes and colours in the style it is given,
 * so whatever is not named here keeps ImGui's own value.
 */
#include "platform/desktop/ImGuiStyle.h"

namespace zf {

void applyGameStyle(ImGuiStyle& style) {
  // This fills the whole colour table, so it has to come before the colour lines below or it would
  // wipe them out.
  ImGui::StyleColorsDark(&style);
  style.WindowRounding = 10;
  style.ChildRounding = 8;
  style.FrameRounding = 8;
  style.PopupRounding = 8;
  style.GrabRounding = 6;
  style.ScrollbarRounding = 6;
  style.WindowBorderSize = 1;
  style.FramePadding = ImVec2(10, 6);
  style.WindowPadding = ImVec2(14, 12);
  style.ItemSpacing = ImVec2(10, 8);
  ImVec4* c = style.Colors;
  const ImVec4 panel(0.09f, 0.11f, 0.16f, 0.97f), edge(0.62f, 0.72f, 0.95f, 0.3f);
  const ImVec4 slate(0.2f, 0.25f, 0.35f, 1), slateLight(0.27f, 0.33f, 0.46f, 1);
  const ImVec4 amber(1, 0.78f, 0.23f, 1), amberDark(0.85f, 0.58f, 0.1f, 1);
  c[ImGuiCol_WindowBg] = panel;
  c[ImGuiCol_PopupBg] = panel;
  c[ImGuiCol_Border] = edge;
  c[ImGuiCol_TitleBg] = ImVec4(0.14f, 0.17f, 0.25f, 1);
  c[ImGuiCol_TitleBgActive] = ImVec4(0.18f, 0.22f, 0.32f, 1);
  c[ImGuiCol_FrameBg] = ImVec4(0.05f, 0.06f, 0.09f, 1);
  c[ImGuiCol_FrameBgHovered] = slate;
  c[ImGuiCol_FrameBgActive] = slateLight;
  // Buttons, headers and scrollbar grabs share one progression: slate at rest, lighter slate under
  // the pointer, dark amber while held.
  c[ImGuiCol_Button] = slate;
  c[ImGuiCol_ButtonHovered] = slateLight;
  c[ImGuiCol_ButtonActive] = amberDark;
  c[ImGuiCol_Header] = slate;
  c[ImGuiCol_HeaderHovered] = slateLight;
  c[ImGuiCol_HeaderActive] = amberDark;
  c[ImGuiCol_CheckMark] = amber;
  c[ImGuiCol_SliderGrab] = amber;
  c[ImGuiCol_SliderGrabActive] = amberDark;
  // Amber again, at about a third strength so the selected text stays readable through it.
  c[ImGuiCol_TextSelectedBg] = ImVec4(1, 0.78f, 0.23f, 0.35f);
  c[ImGuiCol_ScrollbarGrab] = slate;
  c[ImGuiCol_ScrollbarGrabHovered] = slateLight;
  c[ImGuiCol_ScrollbarGrabActive] = amberDark;
}

}  // namespace zf
