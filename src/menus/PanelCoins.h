#pragma once
// Coins the side panels pay or charge go through the scene's player record ("PlayerData"), so a
// record already loaded in the scene never overwrites them at its next SaveCoin. A scene without
// a record changes "Coin" in the store, where nothing can overwrite it.
#include "core/object/Reflection.h"
#include "core/ui/Text.h"

namespace zf {

// Adds `delta` (negative to charge) and shows the new balance in `coinText` when given.
// The balance after the change.
int addPanelCoins(Component& panel, int delta, const Ref<Text>& coinText = {});

}  // namespace zf
