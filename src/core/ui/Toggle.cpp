/*
 * Holds an on/off state whose changes, from taps, code or loading, all pass through set. There a
 * change may be refused; otherwise the graphic follows, the group switches its others off, and
 * listeners hear last.
 */
#include "core/ui/Toggle.h"

#include "core/ui/ToggleGroup.h"

namespace zf {

ZF_REGISTER(Toggle) {
  r.property("isOn", &Toggle::isOn, &Toggle::setIsOnWithoutNotify)
      .field("group", &Toggle::group)
      .field("graphic", &Toggle::graphic)
      .field("onValueChanged", &Toggle::onValueChanged);
  r.method("setIsOn", &Toggle::setIsOn).method("toggle", &Toggle::toggle);
}

void Toggle::onCreate() {
  refreshGraphic();
}

void Toggle::setIsOn(bool on) {
  set(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  set(on, false);
}

void Toggle::set(bool on, bool notify) {
  if (on == m_isOn) return;
  ToggleGroup* g = group.get();
  // Refuses to switch off the last toggle that is on, unless the group itself is clearing toggles
  // (m_forcingOff).
  if (!on && g && !g->allowSwitchOff && !g->m_forcingOff && !g->anyOtherOn(*this)) return;
  m_isOn = on;
  refreshGraphic();
  if (on && g) g->switchedOn(*this, notify);
  if (notify) onValueChanged.invoke(on);
}

bool Toggle::toggle() {
  if (!isInteractable()) return false;
  const bool before = m_isOn;
  setIsOn(!m_isOn);
  // The group may have refused, so the states are compared.
  return m_isOn != before;
}

void Toggle::onPointerUp(const PointerData&, bool inside) {
  if (inside) toggle();
}

void Toggle::refreshGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(m_isOn);
}

}  // namespace zf
