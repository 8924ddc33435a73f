/*
 * Works out and pays the coin reward, and offers its static helpers to other reward buttons.
 * ShowRewerdVideo and a completed CompleteMethod both end in pay(), which shows the message, then
 * adds and saves the coins in the record found by onStart.
 */
#include "ads/adManager.h"

#include <charconv>

#include "ads/ADSS.h"
#include "core/engine/Engine.h"
#include "core/ui/Button.h"
#include "core/ui/Text.h"
#include "record/SavePlayerData.h"

namespace zf {

std::string adManager::rewardMessage(Engine& engine, int amount) {
  char buffer[32];
  // to_chars writes the shortest exact form and no terminator, hence the string built from two
  // pointers: 100 gives 150, 101 gives 151.5.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, 1.5 * amount).ptr;
  return engine.text("reward.message", {std::string(buffer, end)});
}

int adManager::rewardCoins(int amount) {
  // The cast cuts toward zero, so 101 gives 151.
  return static_cast<int>(1.5 * amount);
}

void adManager::showMessage(SceneObject& panel, const std::string& message) {
  if (Transform* child = panel.transform().find("Text"))
    if (Text* text = child->object().getComponentInChildren<Text>(true)) text->text = message;
  // Activated after the text is set, so the panel does not appear with an old message.
  panel.setActive(true);
}

SavePlayerData* adManager::findPlayerData(World& world) {
  // A scene without this object gives null, which callers must test before paying.
  SceneObject* holder = world.find("PlayerData");
  return holder ? holder->getComponentInChildren<SavePlayerData>() : nullptr;
}

void adManager::onStart() {
  playerData = findPlayerData(world());
}

void adManager::ShowRewerdVideo() {
  ADSS::Ins(world()).ShowAD_JL();
  pay();
}

void adManager::CompleteMethod(bool completed, const std::string& advertiser) {
  Log::info("Closed rewarded from: " + advertiser + " -> Completed " +
            (completed ? "True" : "False"));
  if (completed) pay();
}

void adManager::pay() {
  if (RewerdMsg) showMessage(*RewerdMsg, rewardMessage(engine(), amount));
  if (!playerData) {
    Log::warning("adManager: no player record to pay into");
    return;
  }
  playerData->coin += rewardCoins(amount);
  playerData->SaveCoin();
}

ZF_REGISTER(adManager) {
  r.field("RewerdButton", &adManager::RewerdButton)
      .field("RewerdMsg", &adManager::RewerdMsg)
      .field("unifiedNativeAdLoaded", &adManager::unifiedNativeAdLoaded)
      .field("CanRewerd", &adManager::CanRewerd)
      .field("loadNative", &adManager::loadNative)
      .field("loadBanner", &adManager::loadBanner)
      .field("playerData", &adManager::playerData)
      .field("amount", &adManager::amount)
      .method("ShowRewerdVideo", &adManager::ShowRewerdVideo)
      .method("CompleteMethod", &adManager::CompleteMethod)
      .method("ShowInterstitial", &adManager::ShowInterstitial);
}

}  // namespace zf
