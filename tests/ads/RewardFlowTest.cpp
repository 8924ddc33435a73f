// The reward flows and ad widgets: what each asks the Android host for and what it pays.
#include <gtest/gtest.h>

#include "ads/AdsWorld.h"
#include "ads/BaoXiangClick.h"
#include "ads/NativeAdViewer.h"
#include "ads/ShowAD.h"
#include "ads/ShowJL.h"
#include "ads/adManager.h"
#include "ads/showYSAd.h"
#include "core/ui/Button.h"
#include "core/ui/Slider.h"
#include "core/ui/Text.h"
#include "record/SavePlayerData.h"

namespace zf::test {
namespace {

// Sets up what the flows look for: the player record, a message panel with its text on a child,
// and a coin label. The panel starts hidden, so finding it active proves that a flow opened it.
class RewardFlowTest : public AdsWorld {
 protected:
  RewardFlowTest() {
    record = &world.createObject("PlayerData").addComponent<SavePlayerData>();
    message = &world.createObject("RewerdMsg");
    messageText = &world.createObject("Text", &message->transform()).addComponent<Text>();
    message->setActive(false);
    coinText = &world.createObject("Coins").addComponent<Text>();
  }
  // Reads the store and not the record, so a payment counts only once it has been stored.
  int storedCoins() const { return store.getInt("Coin"); }

  SavePlayerData* record;
  SceneObject* message;
  Text* messageText;
  Text* coinText;
};

TEST_F(RewardFlowTest, AdManagerPaysAtOnceWhateverTheVideoDoes) {
  struct Case {
    int amount;
    const char* text;
    int coins;
  };
  android.config().rewardEarned = false;  // the host shows no video
  int total = 0;
  // The payment is one and a half times the amount. The message shows the exact product while the
  // coins drop the fraction: 101 gives "X 151.5" but 151 coins, and 1 gives "X 1.5" but 1 coin.
  for (const Case& c : {Case{100, "X 150", 150}, Case{101, "X 151.5", 151}, Case{1, "X 1.5", 1}}) {
    SCOPED_TRACE(c.amount);
    auto& ad = world.createObject("GameController").addComponent<adManager>();
    ad.amount = c.amount;
    ad.RewerdMsg = message;
    // The cases share the panel, so it is hidden again before each one.
    message->setActive(false);
    // The component finds the player record during this frame; paying comes after it.
    frame();
    ASSERT_EQ(ad.playerData.get(), record);
    android.calls();
    ad.ShowRewerdVideo();
    total += c.coins;
    EXPECT_EQ(androidCalls().back(), "ShowAD_JL");
    EXPECT_EQ(messageText->text, c.text);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(record->coin, total);
    EXPECT_EQ(storedCoins(), total);
    world.destroy(ad.object());
    frame();
  }
  // Without a message panel it still pays.
  auto& bare = world.createObject("Bare").addComponent<adManager>();
  frame();
  bare.ShowRewerdVideo();
  // The amount is left at its default here; 150 coins correspond to an amount of 100.
  EXPECT_EQ(storedCoins(), total + 150);
}

TEST_F(RewardFlowTest, AdManagersCompletionHandlerPaysOnlyWhenCompleted) {
  auto& ad = world.createObject("Ad").addComponent<adManager>();
  frame();
  // The handler logs either outcome but pays only for true, and it asks the host for no ad.
  ad.CompleteMethod(false, "admob");
  EXPECT_EQ(storedCoins(), 0);
  ad.CompleteMethod(true, "admob");
  EXPECT_EQ(storedCoins(), 150);
  EXPECT_TRUE(androidCalls().empty());
  EXPECT_EQ(logged("Closed rewarded from: admob -> Completed False"), 1);
  EXPECT_EQ(logged("Closed rewarded from: admob -> Completed True"), 1);
}

TEST_F(RewardFlowTest, ShowJLPaysOnEachRewardReport) {
  auto& button = world.createObject("JL").addComponent<ShowJL>();
  button.RewerdMsg = message;
  button.CoinText = coinText;
  button.amount = 101;
  frame();
  android.config().rewardEarned = false;
  button.ShowRewerdVideo();
  // A report would arrive at the next frame, so after two frames zero coins means that none was
  // sent.
  frames(2);
  EXPECT_EQ(storedCoins(), 0);  // no report, no coins
  EXPECT_EQ(androidCalls(), std::vector<std::string>{"ShowAD_JL"});

  android.config().rewardEarned = true;
  button.ShowRewerdVideo();
  EXPECT_EQ(storedCoins(), 0);  // the report comes at the next frame
  frame();
  EXPECT_EQ(storedCoins(), 151);
  EXPECT_EQ(coinText->text, "151");
  EXPECT_EQ(messageText->text, "X 151.5");
  EXPECT_TRUE(message->activeSelf());

  // The action stays registered: a second report and one after another flow's request pay again.
  ADSS::Ins(world).RVCallBack();
  // 151 for the first report and 151 for this one.
  EXPECT_EQ(storedCoins(), 302);
  auto& other = world.createObject("Other").addComponent<adManager>();
  frame();
  other.ShowRewerdVideo();  // pays 150 itself, then the host's report runs ShowJL's action
  frame();
  // 302 so far, 150 paid by adManager at once and 151 from the action that is still registered:
  // 603 in all.
  EXPECT_EQ(storedCoins(), 302 + 150 + 151);
  EXPECT_EQ(coinText->text, "603");

  // Once the button is gone, its registered action pays nothing.
  world.destroy(button.object());
  frame();
  // The action outlives its button, so it has to notice that the button is gone and do nothing,
  // without logging an error.
  ADSS::Ins(world).RVCallBack();
  EXPECT_EQ(storedCoins(), 603);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(RewardFlowTest, ShowADWidget) {
  // Both flags, enabled twice from a fresh launch.
  SceneObject& panel = world.createObject("Panel");
  // The panel is inactive while the widget is added; on an active panel the widget would be
  // enabled before its flags are set.
  panel.setActive(false);
  auto& widget = panel.addComponent<ShowAD>();
  widget.isEnableShow = true;
  widget.isDiffrentShow = true;
  panel.setActive(true);
  panel.setActive(false);
  panel.setActive(true);
  // Each enabling makes two requests, the plain ad and then the alternating one. The alternation
  // starts at zero in a new world, so the first enabling gives ShowAD_YS twice and the second
  // ShowAD_YS and ShowJLVideo.
  EXPECT_EQ(androidCalls(),
            (std::vector<std::string>{"ShowAD_YS", "ShowAD_YS", "ShowAD_YS", "ShowJLVideo"}));

  android.calls();
  widget.ShowYS();
  widget.ShowCustomAd();
  widget.ShowJlVideo();
  widget.CleanPackageData();
  widget.StartGame();
  const auto calls = androidCalls();
  // The host's list keeps growing, so the four requests from the two enablings are skipped. ShowYS
  // and ShowCustomAd both end in ShowAD_YS.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 4, calls.end()),
            (std::vector<std::string>{"ShowAD_YS", "ShowAD_YS", "ShowJLVideo", "CleanPackageData",
                                      "StartGame"}));

  // Show_JL runs the caller's action on each report only.
  int ran = 0;
  widget.Show_JL([&ran] { ++ran; });
  EXPECT_EQ(androidCalls().back(), "ShowAD_JL");
  // The request alone doesn't run the action; the host's report comes with the next frame.
  EXPECT_EQ(ran, 0);
  frame();
  EXPECT_EQ(ran, 1);
}

TEST_F(RewardFlowTest, ShowYSAdAddsACustomAdToEveryButtonBelowIt) {
  SceneObject& panel = world.createObject("Panel");
  int own = 0;
  // Each button gets a listener of its own, which shows that the wiring adds to the existing
  // listeners and doesn't replace them.
  auto addButton = [&](const char* name, bool active) {
    SceneObject& o = world.createObject(name, &panel.transform());
    auto& b = o.addComponent<Button>();
    b.onClick.addListener([&own] { ++own; });
    o.setActive(active);
    return &b;
  };
  Button* visible = addButton("Play", true);
  Button* hidden = addButton("Later", false);
  auto& wiring = panel.addComponent<showYSAd>();
  // The buttons are collected during this first tick.
  frame();
  // The inactive button counts too.
  EXPECT_EQ(wiring.objs.size(), 2u);
  Button* late = addButton("Late", true);  // added after the first tick: not wired
  visible->click();
  hidden->object().setActive(true);
  hidden->click();
  late->click();
  // All three clicks reach the buttons' own listeners, but only the two wired buttons ask for an
  // ad.
  EXPECT_EQ(own, 3);
  EXPECT_EQ(androidCalls(), (std::vector<std::string>{"ShowAD_YS", "ShowAD_YS"}));
}

TEST_F(RewardFlowTest, TheChestDrainsAndClosesItselfAfterFiveSeconds) {
  SceneObject& chest = world.createObject("Chest");
  auto& slider = world.createObject("Slider", &chest.transform()).addComponent<Slider>();
  slider.maxValue = 10;
  slider.setValue(10);
  auto& box = chest.addComponent<BaoXiangClick>();
  box.m_slider = &slider;
  std::vector<std::string> order;
  box.ue.addListener([&order] { order.push_back("ue"); });
  box.act = [&order] { order.push_back("act"); };
  // Turns false once the chest is destroyed, whereas the plain reference would dangle.
  Ref<SceneObject> alive = &chest;
  frame(0.5);  // the first tick, then the first frame tick
  EXPECT_TRUE(box.autoClose);
  box.BtnClick();  // a tap changes nothing
  for (int i = 0; i < 8; ++i)
    frame(0.5);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(order.empty());
  // Nine frames of 0.5 s make 4.5 s; at half a unit per second the slider falls by 2.25, from 10
  // to 7.75.
  EXPECT_NEAR(slider.value(), 10 - 4.5f * 0.5f, 1e-4);
  frame(0.5);  // 5 s of frame time
  // The event fires before the action, each exactly once.
  EXPECT_EQ(order, (std::vector<std::string>{"ue", "act"}));
  // The chest is checked one frame after the callbacks, when its destruction has taken effect.
  frame();
  EXPECT_FALSE(alive);
}

TEST_F(RewardFlowTest, TheNativeViewShowsItsMainFromTheFirstFrame) {
  SceneObject& main = world.createObject("Main");
  auto& view = world.createObject("View").addComponent<NativeAdViewer>();
  view.Main = &main;
  // A tick of zero length runs the view's first step without letting time pass.
  world.tick(0);
  // No adManager below a "GameController": the view says so and carries on.
  EXPECT_EQ(logged("erere"), 1);
  EXPECT_FALSE(view.myAd);
  frame();
  EXPECT_TRUE(main.activeSelf());

  SceneObject& controller = world.createObject("GameController");
  // The adManager sits on a child, so the search has to go below "GameController" itself.
  auto& ad = world.createObject("Ads", &controller.transform()).addComponent<adManager>();
  auto& second = world.createObject("View2").addComponent<NativeAdViewer>();
  frame();
  EXPECT_EQ(second.myAd.get(), &ad);
  // Still 1: the second view found its adManager and logged nothing.
  EXPECT_EQ(logged("erere"), 1);
}

}  // namespace
}  // namespace zf::test
