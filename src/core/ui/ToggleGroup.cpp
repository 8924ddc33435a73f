/*
 * Enforces the one-at-a-time rule by looking up its members on demand and calling back into
 * Toggle::set, which in turn asks the group whether a switch-off is allowed.
 */
#include "core/ui/ToggleGroup.h"

#include <algorithm>

#include "core/object/World.h"
#include "core/ui/Toggle.h"

namespace zf {

ZF_REGISTER(ToggleGroup) {
  r.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  // Looked up each time, inactive toggles included, so membership is never stale. Groups change
  // on taps and settings screens only.
  std::vector<Toggle*> out = world().findObjectsOfType<Toggle>(true);
  std::erase_if(out, [this](Toggle* t) { return t->group.get() != this || t->destroyed(); });
  return out;
}

bool ToggleGroup::anyTogglesOn() const {
  return !activeToggles().empty();
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out = toggles();
  std::erase_if(out, [](Toggle* t) { return !t->isOn(); });
  return out;
}

bool ToggleGroup::anyOtherOn(const Toggle& t) const {
  for (Toggle* o : toggles())
    if (o != &t && o->isOn()) return true;
  return false;
}

void ToggleGroup::switchedOn(Toggle& on, bool notify) {
  // Toggle::set has already stored `on` as on, so anyOtherOn finds it and these switch-offs are
  // not refused.
  for (Toggle* o : toggles())
    if (o != &on && o->isOn()) o->set(false, notify);
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  // Without this flag Toggle::set would keep the last toggle on when allowSwitchOff is false.
  m_forcingOff = true;
  for (Toggle* t : toggles())
    t->set(false, notify);
  m_forcingOff = false;
}

void ToggleGroup::onStart() {
  bool keep = true;
  m_forcingOff = true;
  for (Toggle* t : activeToggles()) {
    // With A, B and C on, A is skipped and B and C go off silently.
    if (!keep) t->set(false, false);
    keep = false;
  }
  m_forcingOff = false;
}

}  // namespace zf
