/*
 * Draws the console window and carries text between the player and the front end. print() adds to
 * the scrollback and queues the text for the font; draw() empties that queue, shows the window
 * when open, and moves an entered line to the history and to m_entered, which takeLines() hands
 * over. The up and down keys reach onInput(), which replaces the input's text with a line of the
 * history.
 */
#include "platform/desktop/ConsoleOverlay.h"

#include <imgui.h>

#include <utility>

#include "platform/desktop/UiFont.h"

namespace zf {

void ConsoleOverlay::setOpen(bool open) {
  // Only a change from closed to open asks for the focus and, with nothing printed yet, shows the
  // help.
  if (open && !m_open) {
    m_focus = true;
    if (m_scrollback.empty())
      print(
          "console: one command a line (tree, get, set, call, find, frames, wait, load, prefs, "
          "timescale, quit); up and down for the history; ` or Esc closes");
  }
  m_open = open;
}

void ConsoleOverlay::print(const std::string& text) {
  m_scrollback.push_back(text);
  m_unnoted.push_back(text);
  while (m_scrollback.size() > kMaxScrollback)
    m_scrollback.pop_front();
  m_scrollDown = true;
}

std::vector<std::string> ConsoleOverlay::takeLines() {
  return std::exchange(m_entered, {});
}

int ConsoleOverlay::onInput(ImGuiInputTextCallbackData* data) {
  if (data->EventFlag != ImGuiInputTextFlags_CallbackHistory) return 0;
  auto* self = static_cast<ConsoleOverlay*>(data->UserData);
  const std::string line =
      data->EventKey == ImGuiKey_UpArrow ? self->m_history.older() : self->m_history.newer();
  data->DeleteChars(0, data->BufTextLen);
  data->InsertChars(0, line.c_str());
  return 0;
}

void ConsoleOverlay::draw(float width, float height, UiFont& font) {
  // This runs while closed too, so text printed meanwhile has been passed to the font before the
  // console opens.
  for (const std::string& line : m_unnoted)
    font.want(line);
  m_unnoted.clear();
  if (!m_open) return;
  font.want(m_input);
  // Over the host dialogs: it is how the game is steered.
  if (m_focus) ImGui::SetNextWindowFocus();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height * 0.45f));
  ImGui::SetNextWindowBgAlpha(0.88f);
  ImGui::Begin(
      "console", nullptr,
      ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  const float inputHeight = ImGui::GetFrameHeightWithSpacing();
  // A negative height leaves that much space below, here one row for the input line.
  ImGui::BeginChild("scrollback", ImVec2(0, -inputHeight), false);
  for (const std::string& line : m_scrollback)
    ImGui::TextUnformatted(line.c_str());
  // Scrolling only after new text leaves a reader who has scrolled up undisturbed.
  if (m_scrollDown) {
    ImGui::SetScrollHereY(1.0f);
    m_scrollDown = false;
  }
  ImGui::EndChild();
  ImGui::SetNextItemWidth(-1);
  if (m_focus) {
    ImGui::SetKeyboardFocusHere();
    m_focus = false;
  }
  const ImGuiInputTextFlags flags =
      ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory;
  if (ImGui::InputText("##line", m_input, sizeof m_input, flags, &ConsoleOverlay::onInput, this)) {
    const std::string line = m_input;
    m_input[0] = '\0';
    m_history.add(line);
    if (line.find_first_not_of(" \t") != std::string::npos) m_entered.push_back(line);
    m_focus = true;  // Enter takes the focus away; keep typing
  }
  ImGui::End();
}

}  // namespace zf
