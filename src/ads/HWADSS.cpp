/*
 * Turns the host's ad objects into a running ad schedule and passes login results on to callbacks.
 * Each ad goes through the same steps: fill the options with its unit id, ask the host for the
 * object, then attach the callbacks before loading or showing it. An interstitial is shown by its
 * own load callback, a banner by a timer and a rewarded video by an explicit call. Host callbacks
 * run later, so those that touch the component test self() first. onCreate must fill the ids
 * before onStart requests the first video.
 */
#include "ads/HWADSS.h"

#include "ads/AreaAdMgr.h"
#include "ads/MyHelper.h"
#include "core/engine/Engine.h"
#include "core/ui/Button.h"

namespace zf {

namespace {
std::string errorText(const AdError& e) {
  return "errCode: " + std::to_string(e.errCode) + ", errMsg: " + e.errMsg;
}
}  // namespace

void HWADSS::onCreate() {
  const Project& project = engine().project();
  // Each pair holds a pointer to a member, so writing through id fills the field itself. An id the
  // scene has set is kept, and its setting is not looked up.
  for (auto [id, key] :
       {std::pair{&appId, "hostAppId"}, std::pair{&customId, "adUnitCustom"},
        std::pair{&rewardVideoId, "adUnitRewarded"}, std::pair{&bannerId, "adUnitBanner"},
        std::pair{&interstitialId, "adUnitInterstitial"}})
    if (id->empty()) *id = project.setting(key);
}

// The result needs no null test, because Create adds the component when its search finds none.
HWADSS& HWADSS::Ins(World& world) {
  return *MyHelper::Create<HWADSS>(world);
}

void HWADSS::onStart() {
  // A component placed in a scene is found by Create but not marked there, so it keeps its own
  // object alive here.
  world().dontDestroyOnLoad(object());
  ReLoadVideo();
  // The region gate applies from this call on; the video above is requested whatever the gate
  // says.
  invoke(&HWADSS::初始化, 5);
}

void HWADSS::初始化() {
  // The gate is read once per call, and the two repeating methods do not look at it again.
  if (!canAreaAd()) return;
  // The arguments are the first delay and the period, in seconds. Run 5 s after the start, this
  // gives interstitials at 35, 65 and 95 s and banners at 15, 45 and 75 s.
  invokeRepeating(&HWADSS::onCreateInterstitialAdClick, 30, 30);
  invokeRepeating(&HWADSS::createBannerAd, 10, 30);
}

bool HWADSS::canAreaAd() const {
  return !AreaAdMgr::Ins(world()).是禁区;
}

// --- rewarded video

void HWADSS::ReLoadVideo() {
  Log::info("ReLoadVideo");
  Log::info(rewardVideoId);
  RewardedVideoOptions options;
  options.adUnitId = rewardVideoId;
  options.success = [] { Log::info("CreateRewardedVideoAd success"); };
  options.fail = [](const HostFailure& f) {
    Log::info("CreateRewardedVideoAd fail data: " + f.data + ", code: " + std::to_string(f.code));
  };
  options.complete = [] { Log::info("CreateRewardedVideoAd complete"); };
  rewardedVideoAd = engine().quickGameHost().createRewardedVideoAd(std::move(options));
  // Without an object there is nothing to attach callbacks to, and ShowRewardVideoAd does nothing
  // while the member is null.
  if (!rewardedVideoAd) {
    Log::warning("CreateRewardedVideoAd: the host gave no rewarded video");
    return;
  }
  rewardedVideoAd->onLoad([] { Log::info("ad loaded."); });
  rewardedVideoAd->onError([](const AdError& e) { Log::info("load ad error " + errorText(e)); });
  rewardedVideoAd->onClose([me = self()](const AdClose& close) {
    Log::info(std::string("ad onClose isEnded: ") + (close.isEnded ? "True" : "False"));
    // Closing early pays nothing and leaves rewardCallback in place for the next attempt.
    if (!close.isEnded) {
      Log::info("播放没结束，不给予奖励");
      return;
    }
    Log::info("播放激励视频结束，给予奖励");
    if (me && me->rewardCallback) {
      // A copy is run, so the action may replace rewardCallback or destroy the component without
      // destroying the function being executed. The member is not cleared: another finished video
      // runs it again.
      auto action = me->rewardCallback;
      action();
    }
  });
  rewardedVideoAd->load();
}

void HWADSS::ShowRewardVideoAd() {
  Log::info("ShowRewardVideoAd");
  if (!rewardedVideoAd) return;
  rewardedVideoAd->show();
  // The next video is requested on the same object, whose callbacks stay attached.
  rewardedVideoAd->load();
}

// --- interstitial

void HWADSS::onCreateInterstitialAdClick() {
  Log::info("onCreateInterstitialAdClick");
  // The old interstitial is destroyed at the host before the member lets go of it, shown or not.
  if (_interstitialAd) {
    _interstitialAd->destroy();
    _interstitialAd.reset();
  }
  InterstitialOptions options;
  options.adUnitId = interstitialId;
  options.success = [] { Log::info("InterstitialAd CreateInterstitialAd success."); };
  options.fail = [](const HostFailure&) {
    Log::info("InterstitialAd CreateInterstitialAd failed.");
  };
  options.complete = [] { Log::info("InterstitialAd CreateInterstitialAd completed!"); };
  _interstitialAd = engine().quickGameHost().createInterstitialAd(std::move(options));
  if (!_interstitialAd) {
    Log::warning("InterstitialAd CreateInterstitialAd: the host gave no interstitial");
    return;
  }
  // Showing waits for the load report, so the periodic call needs no ShowInterstitialAd. The
  // pointer is tested as well as the component because closing the ad resets it.
  _interstitialAd->onLoad([me = self()] {
    Log::info("ad loaded.");
    if (me && me->_interstitialAd) me->_interstitialAd->show();
  });
  _interstitialAd->onError([](const AdError& e) { Log::info("load ad error " + errorText(e)); });
  _interstitialAd->onClose([me = self()] {
    Log::info("_interstitialAd onClose and Destroy ");
    if (!me || !me->_interstitialAd) return;
    me->_interstitialAd->destroy();
    me->_interstitialAd.reset();
  });
  _interstitialAd->load();
}

void HWADSS::ShowInterstitialAd() {
  Log::info("ShowRewardVideoAd");
  if (!_interstitialAd) {
    Log::error("ShowInterstitialAd: no interstitial");
    return;
  }
  _interstitialAd->show();
  _interstitialAd->load();
}

// --- banner

void HWADSS::createBannerAd() {
  Log::info("BannerAd CreateBannerAd.");
  // The position depends on the safe area, so without this information no banner is created and
  // the member keeps the previous one.
  const auto info = engine().quickGameHost().getSystemInfoSync();
  if (!info) {
    Log::warning("BannerAd CreateBannerAd: the host gave no system information");
    return;
  }
  BannerOptions options;
  options.adUnitId = bannerId;
  options.style.height = 57;
  options.style.left = 0;
  options.style.width = 360;
  // Puts the banner's lower edge at the safe area's height: with a height of 800 it reaches from
  // 743 to 800.
  options.style.top = info->safeArea.height - 57;
  options.adIntervals = 30;
  options.success = [] { Log::info("BannerAd CreateBannerAd success."); };
  options.fail = [](const HostFailure&) { Log::info("BannerAd CreateBannerAd failed."); };
  options.complete = [] { Log::info("BannerAd CreateBannerAd completed!"); };
  // The previous banner is left to the host: it goes when the host reports it closed.
  _bannerAd = engine().quickGameHost().createBannerAd(std::move(options));
  if (!_bannerAd) {
    Log::warning("BannerAd CreateBannerAd: the host gave no banner");
    return;
  }
  Log::info("createBannerAd success: ad = " + _bannerAd->toJson());
  _bannerAd->onLoad([] { Log::info("_bannerAd loaded."); });
  _bannerAd->onError([](const AdError& e) { Log::info("load _bannerAd error " + errorText(e)); });
  _bannerAd->onClose([me = self()] {
    Log::info("_bannerAd onClose and Destroy ");
    if (!me || !me->_bannerAd) return;
    me->_bannerAd->destroy();
    me->_bannerAd.reset();
  });
  // The load callback only logs; this timed call is what shows the banner.
  invoke(&HWADSS::ShowBannerAd, 3);
}

void HWADSS::ShowBannerAd() {
  // The banner may have been closed, and the member reset, during the 3 s wait.
  if (!_bannerAd) return;
  Log::info(_bannerAd->toJson());
  _bannerAd->show();
}

// --- login and exit

void HWADSS::GameLogin() {
  LoginOptions options;
  options.forceLogin = 1;
  options.appid = appId;
  options.success = [me = self()] {
    if (!me || !me->loginOkAc) return;
    // Copied so that the action can replace loginOkAc while it runs. isLogin is set afterwards, so
    // the action itself still sees the old value.
    auto action = me->loginOkAc;
    action();
    // Tested again because the action may have destroyed the component.
    if (me) me->isLogin = true;
  };
  options.fail = [me = self()](const HostFailure& f) {
    // The code only selects the log text; every failure, listed here or not, goes on to
    // loginFailAc.
    if (f.code == 7004 || f.code == 2012) {
      Log::info("玩家取消登录，返回游戏界面让玩家重新登录。");
    } else if (f.code == 7021) {
      Log::info(
          "The player has canceled identity verification. Forbid the player from entering the "
          "game.");
    }
    if (me && me->loginFailAc) {
      auto action = me->loginFailAc;
      action();
    }
  };
  engine().quickGameHost().gameLogin(std::move(options));
}

void HWADSS::Exit() {
  engine().quickGameHost().exitApplication();
}

// Lookups by name use these strings, so they must stay the same even if a C++ member is renamed.
ZF_REGISTER(HWADSS) {
  r.field("isLogin", &HWADSS::isLogin)
      .field("appId", &HWADSS::appId)
      .field("customId", &HWADSS::customId)
      .field("rewardVideoId", &HWADSS::rewardVideoId)
      .field("bannerId", &HWADSS::bannerId)
      .field("interstitialId", &HWADSS::interstitialId)
      .field("loginBtn", &HWADSS::loginBtn)
      .method("ReLoadVideo", &HWADSS::ReLoadVideo)
      .method("ShowRewardVideoAd", &HWADSS::ShowRewardVideoAd)
      .method("onCreateInterstitialAdClick", &HWADSS::onCreateInterstitialAdClick)
      .method("ShowCustomAd", &HWADSS::ShowCustomAd)
      .method("ShowInterstitialAd", &HWADSS::ShowInterstitialAd)
      .method("createBannerAd", &HWADSS::createBannerAd)
      .method("ShowBannerAd", &HWADSS::ShowBannerAd)
      .method("初始化", &HWADSS::初始化)
      .method("GameLogin", &HWADSS::GameLogin)
      .method("Exit", &HWADSS::Exit)
      .method("canAreaAd", &HWADSS::canAreaAd)
      .method("canShowAd", &HWADSS::canShowAd)
      .method("canShowAdBaoXiang", &HWADSS::canShowAdBaoXiang)
      .method("add2Desktop", &HWADSS::add2Desktop)
      .method("getEnterOptionsSync", &HWADSS::getEnterOptionsSync)
      .method("HideBanner", &HWADSS::HideBanner)
      .method("DestroyCustom", &HWADSS::DestroyCustom)
      .method("BannerShow", &HWADSS::BannerShow)
      .method("CloseBanner", &HWADSS::CloseBanner)
      .method("ShowRewardVideoAd2", &HWADSS::ShowRewardVideoAd2)
      .method("ShowCustomAdByBaoXiang", &HWADSS::ShowCustomAdByBaoXiang);
}

}  // namespace zf
