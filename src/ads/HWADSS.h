#pragma once
// The quick-game back end. Once started (its first tick) it keeps a rewarded video loaded and,
// 5 s later, schedules an interstitial every 30 s (first at 35 s) and a banner every 30 s (first
// at 15 s, shown 3 s after each creation) unless the region gate calls the player's region
// restricted at that moment. It also runs the forced host login the login panel waits for.
// Host errors are only logged. Reached through Ins (find-or-create); it lives for the launch.
#include <functional>
#include <memory>
#include <string>

#include "core/engine/Engine.h"
#include "core/object/Reflection.h"

namespace zf {

class Button;

class HWADSS : public Behaviour {
  ZF_COMPONENT(HWADSS, Behaviour)
 public:
  std::function<void()> loginOkAc;
  std::function<void()> loginFailAc;
  std::function<void()> rewardCallback;  // run when a rewarded video played to its end
  bool isLogin = false;
  // Build settings of the quick-game host (content/project.json).
  std::string appId;
  std::string customId;
  std::string rewardVideoId;
  std::string bannerId;
  std::string interstitialId;
  Ref<Button> loginBtn;  // the button that started the pending login
  std::shared_ptr<RewardedVideoAd> rewardedVideoAd;
  std::shared_ptr<InterstitialAd> _interstitialAd;
  std::shared_ptr<BannerAd> _bannerAd;

  static HWADSS& Ins(World& world);

  // Takes the ids from the build settings (those the scene left empty).
  void onCreate() override;
  void onStart() override;

  void ReLoadVideo();
  void ShowRewardVideoAd();
  void onCreateInterstitialAdClick();
  void ShowCustomAd() { onCreateInterstitialAdClick(); }
  void ShowInterstitialAd();
  void createBannerAd();
  void ShowBannerAd();
  // Schedules the periodic interstitial and banner when the region allows.
  void 初始化();
  void GameLogin();
  void Exit();
  bool canAreaAd() const;
  bool canShowAd() const { return true; }
  bool canShowAdBaoXiang() const { return false; }

  // No effect on this back end.
  void add2Desktop() {}
  void getEnterOptionsSync() {}
  void HideBanner() {}
  void DestroyCustom() {}
  void BannerShow() {}
  void CloseBanner() {}
  void ShowRewardVideoAd2() {}
  void ShowCustomAdByBaoXiang() {}

 private:
  // The host's callbacks can outlive the component.
  Ref<HWADSS> self() { return Ref<HWADSS>(this); }
};

}  // namespace zf
