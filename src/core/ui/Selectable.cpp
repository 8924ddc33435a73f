/*
 * Counts presses and picks the tint from that count and the interactable state. The public pointer
 * calls update the count before running the matching virtual hook, so isPressed() is already
 * current inside it.
 */
#include "core/ui/Selectable.h"

namespace zf {

ZF_REGISTER(Selectable) {
  r.field("interactable", &Selectable::interactable).field("colors", &Selectable::colors);
}

Color Selectable::tint() const {
  if (!isInteractable()) return colors.disabledColor;
  return isPressed() ? colors.pressedColor : colors.normalColor;
}

void Selectable::pointerDown(const PointerData& p) {
  ++m_presses;
  onPointerDown(p);
}

void Selectable::pointerDrag(const PointerData& p) {
  if (m_presses > 0) onPointerDrag(p);
}

void Selectable::pointerUp(const PointerData& p, bool inside) {
  // A release after onDisable has cleared the count is ignored.
  if (m_presses == 0) return;
  --m_presses;
  onPointerUp(p, inside);
}

void Selectable::pointerCancel(int pointer) {
  if (m_presses == 0) return;
  --m_presses;
  onPointerCancel(pointer);
}

void Selectable::onDisable() {
  m_presses = 0;
}

}  // namespace zf
