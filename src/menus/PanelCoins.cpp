/*
 * Applies a signed change to the coin balance, writes it out and returns the new balance.
 */
#include "menus/PanelCoins.h"

#include <string>

#include "core/engine/Engine.h"
#include "record/SavePlayerData.h"

namespace zf {

int addPanelCoins(Component& panel, int delta, const Ref<Text>& coinText) {
  int balance = 0;
  SavePlayerData* record = nullptr;
  if (SceneObject* d = panel.world().find("PlayerData"))
    record = d->getComponentInChildren<SavePlayerData>();
  if (record) {
    // The change must land on the stored balance: 120 stored and a delta of -50 give 70, not -50.
    if (!record->isLoaded()) record->load();
    record->coin += delta;
    record->SaveCoin();
    balance = record->coin;
  } else {
    PreferenceStore& prefs = panel.engine().prefs();
    balance = prefs.getInt("Coin") + delta;
    prefs.setInt("Coin", balance);
  }
  if (coinText) coinText->text = std::to_string(balance);
  return balance;
}

}  // namespace zf
