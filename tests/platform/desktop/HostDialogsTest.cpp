// The hosts' dialogs: what the player's answers send back to the game.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/desktop/HostDialogs.h"
#include "platform/sim/AndroidHostSim.h"
#include "platform/sim/QuickGameHostSim.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class HostDialogsTest : public test::TestWorld {
 protected:
  AndroidHostSim android{world};
  QuickGameHostSim quickGame{world};
  HostDialogs dialogs{&android, &quickGame};

  // The one dialog open after an update at `now`.
  HostDialog only(double now) {
    dialogs.update(now);
    EXPECT_EQ(dialogs.dialogs().size(), 1u);
    return dialogs.dialogs().empty() ? HostDialog{} : dialogs.dialogs().front();
  }
};

TEST_F(HostDialogsTest, ARewardedVideoClosedEarlyEarnsNothing) {
  struct Case {
    double closedAfter;
    bool earned;
  };
  for (const Case c : {Case{1.0, false}, Case{HostDialogs::kVideoSeconds + 0.1, true}}) {
    log.clear();
    android.call("ShowAD_JL");
    frames(3);  // held: no answer while the card is up
    EXPECT_FALSE(log.contains("RVCallBack")) << c.closedAfter;
    const HostDialog d = only(10);
    EXPECT_EQ(d.kind, DialogKind::RewardedVideo);
    EXPECT_TRUE(dialogs.modal());
    EXPECT_NEAR(dialogs.remaining(d, 11), HostDialogs::kVideoSeconds - 1, 1e-9);
    EXPECT_TRUE(dialogs.close(d, 10 + c.closedAfter));
    EXPECT_TRUE(dialogs.dialogs().empty());
    frame();
    // The host reports the reward to "ADSS" (absent here, hence the warning) or says no reward.
    EXPECT_EQ(log.contains("RVCallBack"), c.earned) << c.closedAfter;
    EXPECT_EQ(log.contains("ShowAD_JL: no reward"), !c.earned) << c.closedAfter;
  }
}

TEST_F(HostDialogsTest, TheQuickGameVideoReportsWhetherItPlayedToItsEnd) {
  auto video = quickGame.createRewardedVideoAd({});
  std::optional<bool> ended;
  video->onClose([&](const AdClose& c) { ended = c.isEnded; });
  frame();  // creation and load answer by themselves
  video->show();
  frame();
  EXPECT_FALSE(ended);
  dialogs.close(only(0), 2);
  frame();
  ASSERT_TRUE(ended);
  EXPECT_FALSE(*ended);
  ended.reset();
  video->show();
  dialogs.close(only(0), HostDialogs::kVideoSeconds);
  frame();
  ASSERT_TRUE(ended);
  EXPECT_TRUE(*ended);
}

TEST_F(HostDialogsTest, InterstitialsCloseAndTheLoginIsAcceptedOrCancelled) {
  auto ad = quickGame.createInterstitialAd({});
  bool closed = false;
  ad->onClose([&] { closed = true; });
  frame();
  ad->show();
  const HostDialog d = only(0);
  EXPECT_EQ(d.kind, DialogKind::Interstitial);
  EXPECT_FALSE(dialogs.accept(d));  // not a question
  EXPECT_TRUE(dialogs.close(d, 0));
  frame();
  EXPECT_TRUE(closed);

  for (bool accept : {true, false}) {
    std::string outcome;
    LoginOptions login;
    login.success = [&] { outcome = "success"; };
    login.fail = [&](const HostFailure& f) { outcome = "fail " + std::to_string(f.code); };
    quickGame.gameLogin(login);
    frame();
    EXPECT_EQ(outcome, "");
    const HostDialog q = only(0);
    EXPECT_EQ(q.kind, DialogKind::Login);
    EXPECT_FALSE(dialogs.close(q, 0));  // it needs an answer
    EXPECT_TRUE(accept ? dialogs.accept(q) : dialogs.cancel(q));
    frame();
    EXPECT_EQ(outcome, accept ? "success" : "fail " + std::to_string(HostDialogs::kLoginCancelled));
  }
}

TEST_F(HostDialogsTest, ABannerShowsAtItsStyleFromShowToDestroy) {
  HostDialogs cards{&android, &quickGame, true};
  HostDialogs& dialogs = cards;
  BannerOptions options;
  options.style = {300, 10, 320, 60};  // top, left, width, height in layout units
  auto banner = quickGame.createBannerAd(options);
  frame();
  dialogs.update(0);
  EXPECT_FALSE(dialogs.banner(720));
  banner->show();
  dialogs.update(0);
  const auto r = dialogs.banner(720);  // a 360-unit safe area on a 720-pixel screen
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (Rect{20, 600, 640, 120}));
  EXPECT_FALSE(dialogs.modal());
  banner->destroy();
  dialogs.update(0);
  EXPECT_FALSE(dialogs.banner(720));
}

TEST_F(HostDialogsTest, DialogsOfDroppedRequestsCloseAndHeldKindsAreLetGoAtTheEnd) {
  auto ad = quickGame.createInterstitialAd({});
  frame();
  ad->show();
  dialogs.update(0);
  ASSERT_EQ(dialogs.dialogs().size(), 1u);
  ad->destroy();  // the game drops the ad: its request goes
  dialogs.update(0);
  EXPECT_TRUE(dialogs.dialogs().empty());
  AndroidHostSim second(world);
  {
    HostDialogs shown(&second, nullptr);
    EXPECT_TRUE(second.requests().holds(HostRequestKind::Reward));
  }
  EXPECT_FALSE(second.requests().holds(HostRequestKind::Reward));
}

TEST_F(HostDialogsTest, AsNoticesAdsTakeNoInputAndCloseThemselvesAsTheirCardsWould) {
  for (const bool cards : {false, true}) {
    SCOPED_TRACE(cards ? "cards" : "notices");
    AndroidHostSim a(world);
    QuickGameHostSim q(world);
    HostDialogs shown(&a, &q, cards);
    auto ad = q.createInterstitialAd({});
    int closed = 0;
    ad->onClose([&] { ++closed; });
    frame();
    ad->show();
    shown.update(100);
    ASSERT_EQ(shown.dialogs().size(), 1u);
    EXPECT_EQ(shown.modal(), cards);  // a notice lets taps reach the game
    EXPECT_EQ(shown.notice(100).has_value(), !cards);
    shown.update(100 + HostDialogs::kNoticeSeconds - 0.1);
    frame();
    EXPECT_EQ(closed, 0);
    shown.update(100 + HostDialogs::kNoticeSeconds);
    frame();
    EXPECT_EQ(closed, cards ? 0 : 1);  // a card waits for the player's tap
    EXPECT_EQ(shown.dialogs().empty(), !cards);

    // A banner: noticed for a while after it is shown, never taking the pointer.
    BannerOptions options;
    options.style = {300, 10, 320, 60};
    auto banner = q.createBannerAd(options);
    frame();
    banner->show();
    shown.update(200);
    EXPECT_EQ(shown.notice(200) == std::optional<std::string>("banner"), !cards);
    shown.update(200 + HostDialogs::kNoticeSeconds);
    EXPECT_FALSE(shown.notice(200 + HostDialogs::kNoticeSeconds));
    EXPECT_TRUE(shown.banner(720));  // still shown as far as the host and the game know
  }
  // Every call still reached the host, as the log says.
  EXPECT_TRUE(log.contains("createInterstitialAd"));
  EXPECT_TRUE(log.contains("banner.show"));
}

}  // namespace
}  // namespace zf
