/*
 * Picks the colours for the mouse's state, measures the text with noteSize, then has drawNote put
 * the box in the corner.
 */
#include "platform/desktop/MouseHintView.h"

#include "platform/desktop/NoteView.h"

namespace zf {

void drawMouseHint(MouseHint hint, const std::string& text, float displayWidth,
                   float displayHeight) {
  if (hint == MouseHint::None) return;
  // Free stands out: look and fire do nothing until Alt.
  const bool free = hint == MouseHint::Free;
  const NoteStyle style{
      ImVec2(8, 3), free ? ImVec4(0.65f, 0.38f, 0.05f, 0.85f) : ImVec4(0.05f, 0.07f, 0.12f, 0.45f),
      free ? ImVec4(1, 1, 1, 1) : ImVec4(1, 1, 1, 0.7f), 0};
  // The position depends on the box's size: a box 100 wide on a display 800 wide starts at 694.
  const ImVec2 box = noteSize(text, style.padding);
  drawNote("##mouse-hint", text, ImVec2(displayWidth - box.x - 6, displayHeight - box.y - 4), box,
           style);
}

}  // namespace zf
