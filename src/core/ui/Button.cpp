/*
 * A release inside the widget goes through the same click() that code calls, so both respect
 * isInteractable().
 */
#include "core/ui/Button.h"

namespace zf {

ZF_REGISTER(Button) {
  r.field("onClick", &Button::onClick);
  r.method("click", &Button::click);
}

bool Button::click() {
  if (!isInteractable()) return false;
  onClick.invoke();
  return true;
}

void Button::onPointerUp(const PointerData&, bool inside) {
  if (inside) click();
}

}  // namespace zf
