/*
 * Counts the touches on the widget and holds a named input button from the first to the last of
 * them, under an input source of its own.
 */
#include "core/ui/TouchButton.h"

#include "core/object/World.h"

namespace zf {

ZF_REGISTER(TouchButton) {
  r.field("button", &TouchButton::button);
}

InputSystem* TouchButton::input() const {
  return world().backends().input;
}

void TouchButton::onCreate() {
  if (InputSystem* in = input(); in && !button.empty()) in->declareButton(button);
}

void TouchButton::onPointerDown(const PointerData&) {
  InputSystem* in = input();
  if (!in || button.empty()) return;
  // One source is taken at the first press and reused for later ones.
  if (m_source == 0) m_source = in->newSource();
  if (m_touches++ == 0) in->setButton(button, true, m_source);
}

void TouchButton::onPointerUp(const PointerData&, bool) {
  // onDisable may have zeroed the count while a finger was still down, so a late up must not take
  // it below 0.
  if (m_touches > 0 && --m_touches == 0) letGo();
}

void TouchButton::onPointerCancel(int) {
  if (m_touches > 0 && --m_touches == 0) letGo();
}

void TouchButton::onDisable() {
  Selectable::onDisable();
  if (m_touches > 0) {
    m_touches = 0;
    letGo();
  }
}

void TouchButton::letGo() {
  if (InputSystem* in = input(); in && m_source != 0) in->releaseSource(m_source);
}

}  // namespace zf
