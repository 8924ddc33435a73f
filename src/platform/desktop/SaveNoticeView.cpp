/*
 * Centres a red note near the top of the screen, sized by noteSize and drawn by drawNote.
 */
#include "platform/desktop/SaveNoticeView.h"

#include <algorithm>

#include "platform/desktop/NoteView.h"

namespace zf {

void drawSaveNotice(const std::string& text, float displayWidth) {
  if (text.empty()) return;
  const NoteStyle style{ImVec2(14, 6), ImVec4(0.55f, 0.08f, 0.06f, 0.92f)};
  const ImVec2 box = noteSize(text, style.padding);
  // Text wider than the display gets a box of the display's width, starting at 0.
  const float w = std::min(displayWidth, box.x);
  drawNote("##save-notice", text, ImVec2(std::max(0.0f, (displayWidth - w) * 0.5f), 8),
           ImVec2(w, box.y), style);
}

}  // namespace zf
