#pragma once
// An on/off switch, on unless the scene says otherwise. A tap flips it; switching it from code
// notifies as a tap does. `graphic` (the check mark) is enabled exactly while it is on. In a group,
// see core/ui/ToggleGroup.h.
//
// The registered field "isOn" (scene files, cloning, the console's set) stores the state without
// notifying; setIsOn (also an operation by name) notifies onValueChanged with the new state
// after the group's others have been switched off.
#include "core/object/Event.h"
#include "core/ui/Graphic.h"
#include "core/ui/Selectable.h"

namespace zf {

class ToggleGroup;

class Toggle : public Selectable {
  ZF_COMPONENT(Toggle, Selectable)
 public:
  Ref<ToggleGroup> group;
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return m_isOn; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  // Flips it as a tap would: nothing while not interactable or not active and enabled. True when
  // it was flipped.
  bool toggle();

  void onCreate() override;

 protected:
  void onPointerUp(const PointerData& p, bool inside) override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void refreshGraphic();

  bool m_isOn = true;
};

}  // namespace zf
