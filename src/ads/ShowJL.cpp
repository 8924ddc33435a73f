/*
 * Pays from a callback registered with ADSS instead of from the click, using adManager's static
 * helpers for the message and the sum. The player record is looked up once, in onStart, and tested
 * when the reward arrives.
 */
#include "ads/ShowJL.h"

#include "ads/ADSS.h"
#include "ads/adManager.h"
#include "core/ui/Button.h"
#include "core/ui/Text.h"
#include "record/SavePlayerData.h"

namespace zf {

void ShowJL::onStart() {
  playerData = adManager::findPlayerData(world());
}

void ShowJL::ShowRewerdVideo() {
  // The action outlives a scene change in ADSS; a button that is gone pays nothing.
  ADSS& ads = ADSS::Ins(world());
  ads.rewardCallback = [me = Ref<ShowJL>(this)] {
    if (me) me->reward();
  };
  // Requested last, so the action is in place before the host can report.
  ads.ShowAD_JL();
}

void ShowJL::reward() {
  if (RewerdMsg) adManager::showMessage(*RewerdMsg, adManager::rewardMessage(engine(), amount));
  if (!playerData) return;
  playerData->coin += adManager::rewardCoins(amount);
  // Saved after the addition, so the stored balance includes it.
  playerData->SaveCoin();
  if (CoinText) CoinText->text = std::to_string(playerData->coin);
}

ZF_REGISTER(ShowJL) {
  r.field("CoinText", &ShowJL::CoinText)
      .field("RewerdButton", &ShowJL::RewerdButton)
      .field("RewerdMsg", &ShowJL::RewerdMsg)
      .field("playerData", &ShowJL::playerData)
      .field("amount", &ShowJL::amount)
      .method("ShowRewerdVideo", &ShowJL::ShowRewerdVideo);
}

}  // namespace zf
