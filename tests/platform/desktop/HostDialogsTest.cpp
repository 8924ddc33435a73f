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

}  // namespace
}  // namespace zf
