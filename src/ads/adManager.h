#pragma once
// The in-match and menu reward component: its reward button asks the Android host for a rewarded
// video and pays 1.5 × amount at once, whatever the video's outcome, with a message "X 150".
#include <string>

#include "core/object/Reflection.h"

namespace zf {

class Button;
class SavePlayerData;

class adManager : public Behaviour {
  ZF_COMPONENT(adManager, Behaviour)
 public:
  Ref<Button> RewerdButton;
  Ref<SceneObject> RewerdMsg;  // its child "Text" carries the message
  bool unifiedNativeAdLoaded = false;
  bool CanRewerd = true;
  bool loadNative = false;
  bool loadBanner = true;
  Ref<SavePlayerData> playerData;
  int amount = 100;

  void onStart() override;
  void ShowRewerdVideo();
  // A completion handler no host calls: pays like ShowRewerdVideo, without the request.
  void CompleteMethod(bool completed, const std::string& advertiser);
  void ShowInterstitial() {}

  // "X " + 1.5 × amount written as a number ("X 150", "X 151.5").
  static std::string rewardMessage(Engine& engine, int amount);
  // 1.5 × amount with the fraction dropped.
  static int rewardCoins(int amount);
  // Shows `message` in the panel's child "Text" and the panel itself.
  static void showMessage(SceneObject& panel, const std::string& message);
  // The record on or below the scene object "PlayerData".
  static SavePlayerData* findPlayerData(World& world);

 private:
  void pay();
};

}  // namespace zf
