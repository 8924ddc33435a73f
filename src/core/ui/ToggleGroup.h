#pragma once
// Keeps at most one of its toggles on: switching one on switches the others off. Without
// allowSwitchOff the one that is on cannot be switched off by itself (a group may still start
// with none on; the first pick settles it). Toggles join by naming the group in their `group`,
// active or not; the group lists them in hierarchy order.
//
// On its first tick a group that finds several toggles on keeps the first and switches the
// others off without notifying anyone, so loading a scene never fires value changes.
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

class Toggle;

class ToggleGroup : public Behaviour {
  ZF_COMPONENT(ToggleGroup, Behaviour)
 public:
  bool allowSwitchOff = false;

  bool anyTogglesOn() const;
  // The toggles of this group that are on (at most one after the first tick).
  std::vector<Toggle*> activeToggles() const;
  // Every toggle of the group, in hierarchy order.
  std::vector<Toggle*> toggles() const;
  // Switches every toggle off, also when switching off is not allowed.
  void setAllTogglesOff(bool notify = true);

  void onStart() override;

 private:
  friend class Toggle;
  // `on` was switched on: switch the group's others off.
  void switchedOn(Toggle& on, bool notify);
  bool anyOtherOn(const Toggle& t) const;

  bool m_forcingOff = false;
};

}  // namespace zf
