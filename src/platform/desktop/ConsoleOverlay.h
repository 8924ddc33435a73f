#pragma once
// The console as an overlay over the top of the window: a scrollback of the lines entered and
// their answers, and an input line with history on the up and down keys. It only collects lines;
// the front end runs them between frames (a `wait` advances frames, which cannot happen inside
// one) and prints the answers back.
#include <deque>
#include <string>
#include <vector>

#include "platform/desktop/ConsoleHistory.h"

struct ImGuiInputTextCallbackData;

namespace zf {

class UiFont;

class ConsoleOverlay {
 public:
  static constexpr std::size_t kMaxScrollback = 500;

  bool isOpen() const { return m_open; }
  void setOpen(bool open);
  void toggle() { setOpen(!m_open); }

  // Draws it when open (inside an ImGui frame), `width` x `height` in ImGui points. The font
  // learns the characters of what it shows.
  void draw(float width, float height, UiFont& font);
  // The lines entered since the last call, oldest first.
  std::vector<std::string> takeLines();
  void print(const std::string& text);
  const std::deque<std::string>& scrollback() const { return m_scrollback; }
  ConsoleHistory& history() { return m_history; }

 private:
  static int onInput(ImGuiInputTextCallbackData* data);

  bool m_open = false;
  bool m_focus = false;
  bool m_scrollDown = false;
  char m_input[512] = {};
  ConsoleHistory m_history;
  std::deque<std::string> m_scrollback;
  std::vector<std::string> m_entered;
  std::vector<std::string> m_unnoted;  // printed since the font last saw them
};

}  // namespace zf
