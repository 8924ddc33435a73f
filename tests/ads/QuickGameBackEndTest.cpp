// HWADSS, the quick-game back end: the rewarded video, the periodic interstitial and banner gated
// by the region flag, and the host login.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "ads/AdsWorld.h"
#include "ads/HWADSS.h"
#include "core/ui/Button.h"

namespace zf::test {
namespace {

// Steps the world frame by frame and turns the host's call log into a timeline, so that a schedule
// can be checked as lists of game times.
class QuickGameBackEndTest : public AdsWorld {
 protected:
  // Runs `seconds` of game time and notes the game time of each host call.
  struct Timed {
    std::string operation;
    double time;
  };
  // The host log has no times of its own. Looking at it after each frame dates a call to the frame
  // it was made in, so a time is exact to one frame.
  std::vector<Timed> run(double seconds) {
    std::vector<Timed> out;
    // Starting from the present length leaves out calls made before this run, so two runs in a row
    // can be joined without duplicates.
    std::size_t seen = quickGame.calls().size();
    // Rounded, not truncated: the quotient may land just below a whole number, and cutting it off
    // would lose the last frame.
    const std::int64_t n = std::llround(seconds / kDt);
    for (std::int64_t i = 0; i < n; ++i) {
      frame();
      // One frame can add several calls; all of them get the same time, in the order they were
      // made.
      for (; seen < quickGame.calls().size(); ++seen)
        out.push_back({quickGame.calls()[seen].operation, world.clock().timeExact()});
    }
    return out;
  }
  static std::vector<double> timesOf(const std::vector<Timed>& calls, const std::string& op) {
    std::vector<double> out;
    for (const Timed& t : calls)
      if (t.operation == op) out.push_back(t.time);
    return out;
  }
  // Two frames of tolerance absorb the rounding of timers to whole frames. The size check comes
  // first because it leaves this helper before the loop could index past the shorter list.
  static void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], want[i], 2 * kDt) << "call " << i;
  }
};

TEST_F(QuickGameBackEndTest, TheScheduleRunsWhenTheRegionIsNotRestricted) {
  // The gate is made with its flag untouched, which counts as not restricted.
  AreaAdMgr::Ins(world);
  HWADSS& hw = HWADSS::Ins(world);
  EXPECT_EQ(hw.object().name, "HWADSS");
  const auto calls = run(100);
  EXPECT_EQ(hw.object().sceneHandle(), world.keptSceneHandle());
  expectTimes(timesOf(calls, "createRewardedVideoAd"), {kDt});
  // Both kinds repeat every 30 s, interstitials from 35 s and banners from 15 s, and a banner is
  // shown 3 s after its creation. In 100 s that gives three of each, as the fourth banner would
  // come at 105 s and the fourth interstitial at 125 s.
  expectTimes(timesOf(calls, "createInterstitialAd"), {35, 65, 95});
  expectTimes(timesOf(calls, "createBannerAd"), {15, 45, 75});
  expectTimes(timesOf(calls, "banner.show"), {18, 48, 78});
  // Each interstitial shows itself once loaded and is destroyed when it closes; banners are not.
  EXPECT_EQ(timesOf(calls, "interstitial.show").size(), 3u);
  EXPECT_TRUE(timesOf(calls, "banner.destroy").empty());
  EXPECT_EQ(logged("_interstitialAd onClose and Destroy "), 3);
  // The closed interstitial has let go of its reference, while the last banner is still held.
  EXPECT_FALSE(hw._interstitialAd);
  EXPECT_TRUE(hw._bannerAd);
  EXPECT_EQ(logged("BannerAd CreateBannerAd."), 3);
  EXPECT_EQ(logged("BannerAd CreateBannerAd success."), 3);
  EXPECT_EQ(logged("_bannerAd loaded."), 3);
  EXPECT_EQ(logged("InterstitialAd CreateInterstitialAd completed!"), 3);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(QuickGameBackEndTest, TheFlagIsReadOnceWhenTheScheduleStarts) {
  struct Case {
    const char* name;
    bool flagAtStart;
    bool flagLater;
    bool scheduled;
  };
  for (const Case& c : {Case{"restricted, cleared later", true, false, false},
                        Case{"unrestricted, restricted later", false, true, true}}) {
    SCOPED_TRACE(c.name);
    AreaAdMgr& gate = AreaAdMgr::Ins(world);
    gate.是禁区 = c.flagAtStart;
    HWADSS& hw = HWADSS::Ins(world);
    // Six seconds are enough for the schedule to have read the flag, and they end well before the
    // first banner at 15 s. The change that follows therefore falls between the decision and its
    // first effect.
    auto calls = run(6);
    gate.是禁区 = c.flagLater;
    for (const Timed& t : run(100))
      calls.push_back(t);
    EXPECT_EQ(timesOf(calls, "createInterstitialAd").size(), c.scheduled ? 3u : 0u);
    // The two runs add up to 106 s, which takes in a fourth banner at 105 s (15, 45, 75, 105) but
    // no fourth interstitial.
    EXPECT_EQ(timesOf(calls, "createBannerAd").size(), c.scheduled ? 4u : 0u);
    EXPECT_EQ(timesOf(calls, "createRewardedVideoAd").size(), 1u);  // the video in any case
    // The next case needs a new gate and a new back end, since the schedule's decision is not
    // taken again; the frame completes both removals before Ins is called.
    world.destroy(hw.object());
    world.destroy(gate.object());
    frame();
  }
}

TEST_F(QuickGameBackEndTest, TheBannerIsA57UnitStripOnTheSafeAreasBottom) {
  quickGame.config().safeAreaHeight = 331.5;
  HWADSS& hw = HWADSS::Ins(world);
  frame();
  hw.createBannerAd();
  const auto& call = quickGame.calls().back();
  ASSERT_EQ(call.operation, "createBannerAd");
  // Compared as parsed JSON, so key order and spacing don't matter. The top edge is the safe
  // area's height less the strip's: 331.5 - 57 = 274.5.
  EXPECT_EQ(nlohmann::json::parse(call.options),
            nlohmann::json::parse(R"({"adUnitId":"bn01234567","adIntervals":30,
              "style":{"top":274.5,"left":0.0,"width":360.0,"height":57.0}})"));
  EXPECT_EQ(logged("createBannerAd success: ad = " + call.options), 1);

  // No system information ends that creation only.
  quickGame.config().safeAreaHeight.reset();
  hw.createBannerAd();
  // The last call is the failed query itself, so the creation stopped before it asked the host for
  // a banner. With a height given again, the next creation goes through.
  EXPECT_EQ(quickGameCalls().back(), "getSystemInfoSync");
  quickGame.config().safeAreaHeight = 360;
  hw.createBannerAd();
  EXPECT_EQ(quickGameCalls().back(), "createBannerAd");
}

TEST_F(QuickGameBackEndTest, TheRewardedVideoPaysOnlyWhenPlayedToItsEnd) {
  HWADSS& hw = HWADSS::Ins(world);
  frames(2);
  EXPECT_EQ(logged("ReLoadVideo"), 1);
  EXPECT_EQ(logged("rv01234567"), 1);
  EXPECT_EQ(logged("CreateRewardedVideoAd success"), 1);
  EXPECT_EQ(logged("CreateRewardedVideoAd complete"), 1);
  EXPECT_EQ(logged("ad loaded."), 1);
  int rewards = 0;
  hw.rewardCallback = [&rewards] { ++rewards; };
  // The unfinished round comes first because the reward count carries over: it must still be 0
  // after that round and 1 after the finished one.
  for (const bool ended : {false, true}) {
    SCOPED_TRACE(ended);
    quickGame.config().rewardedVideo.isEnded = ended;
    // The log is emptied for each round so that the counts below belong to this showing alone.
    log.clear();
    hw.ShowRewardVideoAd();
    frames(2);
    EXPECT_EQ(logged(std::string("ad onClose isEnded: ") + (ended ? "True" : "False")), 1);
    EXPECT_EQ(logged("播放没结束，不给予奖励"), ended ? 0 : 1);
    EXPECT_EQ(logged("播放激励视频结束，给予奖励"), ended ? 1 : 0);
    EXPECT_EQ(rewards, ended ? 1 : 0);
  }
  // Shown, then loaded again at once.
  const auto calls = quickGameCalls();
  // The reload is what lets the video be shown again, so it must follow the show without another
  // request from the game.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"rewardedVideo.show", "rewardedVideo.load"}));
}

TEST_F(QuickGameBackEndTest, HostErrorsAreLoggedWithTheirTexts) {
  // The errors are set before the back end exists, because it creates its rewarded video in its
  // first frame.
  quickGame.config().rewardedVideo.createError = HostFailure{3, "bad unit"};
  quickGame.config().rewardedVideo.loadError = AdError{1004, "无广告"};
  quickGame.config().interstitial.loadError = AdError{1001, "busy"};
  quickGame.config().banner.loadError = AdError{1002, "no fill"};
  HWADSS& hw = HWADSS::Ins(world);
  frames(2);
  hw.onCreateInterstitialAdClick();
  hw.createBannerAd();
  frames(2);
  EXPECT_EQ(logged("CreateRewardedVideoAd fail data: bad unit, code: 3"), 1);
  EXPECT_EQ(logged("load ad error errCode: 1004, errMsg: 无广告"), 1);
  EXPECT_EQ(logged("load ad error errCode: 1001, errMsg: busy"), 1);
  EXPECT_EQ(logged("load _bannerAd error errCode: 1002, errMsg: no fill"), 1);
  EXPECT_TRUE(hw._interstitialAd);  // nothing retries; the next creation replaces it
  hw.onCreateInterstitialAdClick();
  // The destroy stands third from the end: the old ad is released first, and two further host
  // calls follow within the same click.
  EXPECT_EQ(quickGameCalls().at(quickGameCalls().size() - 3), "interstitial.destroy");
}

TEST_F(QuickGameBackEndTest, LoginOutcomes) {
  struct Case {
    const char* name;
    std::optional<HostFailure> error;
    const std::string* text;  // logged once, or none
  };
  const std::string cancelled = "玩家取消登录，返回游戏界面让玩家重新登录。";
  const std::string verification =
      "The player has canceled identity verification. Forbid the player from entering the game.";
  // The two texts are told apart by address. A null pointer matches neither, which is how a plain
  // failure and a success demand that both stay unlogged.
  const Case cases[] = {
      {"cancelled 7004", HostFailure{7004, "cancel"}, &cancelled},
      {"cancelled 2012", HostFailure{2012, "cancel"}, &cancelled},
      {"verification 7021", HostFailure{7021, "verify"}, &verification},
      {"other 500", HostFailure{500, "server"}, nullptr},
      {"success", std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWADSS& hw = HWADSS::Ins(world);
    frame();
    quickGame.config().loginError = c.error;
    int ok = 0, failed = 0;
    hw.loginOkAc = [&] {
      ++ok;
      EXPECT_FALSE(HWADSS::Ins(world).isLogin);  // set after the action
    };
    hw.loginFailAc = [&] { ++failed; };
    log.clear();
    hw.GameLogin();
    // Compared as text, so the key order counts here as well.
    EXPECT_EQ(quickGame.calls().back().options, R"({"forceLogin":1,"appid":"100123456"})");
    EXPECT_EQ(ok + failed, 0);  // the host answers between frames
    frame();
    EXPECT_EQ(ok, c.error ? 0 : 1);
    EXPECT_EQ(failed, c.error ? 1 : 0);
    // Read after the frame, when the success action has returned; inside the action the flag was
    // still false.
    EXPECT_EQ(hw.isLogin, !c.error);
    EXPECT_EQ(logged(cancelled), c.text == &cancelled ? 1 : 0);
    EXPECT_EQ(logged(verification), c.text == &verification ? 1 : 0);
    // Removing the back end gives the next case a new one with isLogin false; otherwise the
    // success of one case could hide the result of the next.
    world.destroy(hw.object());
    frame();
  }
}

TEST_F(QuickGameBackEndTest, ASuccessfulLoginWithoutASuccessActionLeavesIsLoginFalse) {
  HWADSS& hw = HWADSS::Ins(world);
  // No action has been set, so the host's success has nothing to run, and isLogin, which goes with
  // that action, stays false.
  hw.GameLogin();
  frame();
  EXPECT_FALSE(hw.isLogin);
  // A failure without an action is harmless too.
  quickGame.config().loginError = HostFailure{7004, "cancel"};
  hw.GameLogin();
  frame();
  EXPECT_FALSE(hw.isLogin);
}

TEST_F(QuickGameBackEndTest, AnswersForAGoneBackEndAreIgnored) {
  // Held requests stay pending until the test resolves them, which lets the back end be destroyed
  // between the question and the answer.
  quickGame.requests().hold(HostRequestKind::Login);
  quickGame.requests().hold(HostRequestKind::Show);
  HWADSS& hw = HWADSS::Ins(world);
  int ok = 0;
  hw.loginOkAc = [&ok] { ++ok; };
  hw.rewardCallback = [&ok] { ++ok; };
  // The rewarded video is created in the first frame, so one must pass before it can be shown.
  frame();
  hw.GameLogin();
  hw.ShowRewardVideoAd();
  world.destroy(hw.object());
  frame();  // freed at its end
  // The answers arrive after the back end has been freed. Both actions share one counter, so a
  // single 0 proves that neither ran, and the empty error list that nothing failed on the way.
  for (const HostRequest& r : quickGame.requests().pending())
    quickGame.requests().resolve(r.id);
  frames(2);
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(QuickGameBackEndTest, TheIdsAreBuildSettings) {
  HWADSS& hw = HWADSS::Ins(world);
  EXPECT_EQ(hw.appId, "100123456");
  EXPECT_EQ(hw.rewardVideoId, "rv01234567");
  EXPECT_EQ(hw.interstitialId, "in01234567");
  EXPECT_EQ(hw.bannerId, "bn01234567");
  EXPECT_EQ(hw.customId, "cu01234567");
  // The two questions have different answers on the same new back end, before a frame has run.
  EXPECT_TRUE(hw.canShowAd());
  EXPECT_FALSE(hw.canShowAdBaoXiang());
}

}  // namespace
}  // namespace zf::test
