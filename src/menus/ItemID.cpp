/*
 * Unlocks and selects the item in two separate routines, so a caller gets control back before
 * either has changed anything.
 */
#include "menus/ItemID.h"

namespace zf {

void ItemID::onStart() {
  t = object().getComponentInChildren<Toggle>();
}

void ItemID::setPlayerLevel(int L) {
  startRoutine(unlock(L));
}

void ItemID::Select() {
  startRoutine(select());
}

// The toggle is read after the wait, so one that onStart finds in the meantime is still used.
Routine ItemID::unlock(int /*level*/) {
  co_await seconds(0.2);
  Unlocked = true;
  if (t) t->interactable = true;
}

Routine ItemID::select() {
  co_await seconds(0.2);
  if (t) t->setIsOn(true);
}

ZF_REGISTER(ItemID) {
  r.field("t", &ItemID::t)
      .field("ID", &ItemID::ID)
      .field("Unlocked", &ItemID::Unlocked)
      .field("unlockLevel", &ItemID::unlockLevel);
  r.method("setPlayerLevel", &ItemID::setPlayerLevel)
      .method("Select", &ItemID::Select)
      .method("isOn", &ItemID::isOn);
}

}  // namespace zf
