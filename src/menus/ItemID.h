#pragma once
// One item button of a wardrobe panel: the item number it stands for and its toggle, which marks
// the saved item. The menu unlocks every item and selects the saved one a moment after the panel
// is shown.
#include "core/object/Reflection.h"
#include "core/ui/Toggle.h"

namespace zf {

class ItemID : public Behaviour {
  ZF_COMPONENT(ItemID, Behaviour)
 public:
  // In declaration order.
  Ref<Toggle> t;
  int ID = 0;
  bool Unlocked = false;
  int unlockLevel = 0;  // not consulted: every item is unlocked

  void setPlayerLevel(int L);
  void Select();
  bool isOn() const { return t && t->isOn(); }

  void onStart() override;

 private:
  Routine unlock(int level);
  Routine select();
};

}  // namespace zf
