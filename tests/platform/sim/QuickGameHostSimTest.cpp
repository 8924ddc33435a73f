// The simulated quick-game host: the JSON it receives, and answers as configured at the next frame.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sim/QuickGameHostSim.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

using Json = nlohmann::json;

// The callbacks made here all append to the one events list, so a test can compare the order of
// answers across several requests as well as their content.
class QuickGameHostSimTest : public test::TestWorld {
 protected:
  // Callbacks that write what they got into `events`.
  HostCallbacks recording(const std::string& name) {
    HostCallbacks c;
    c.success = [this, name] { events.push_back(name + " success"); };
    // Code and data are both written out, so a failed creation reads like "video fail 3 unknown
    // unit".
    c.fail = [this, name](const HostFailure& f) {
      events.push_back(name + " fail " + std::to_string(f.code) + " " + f.data);
    };
    c.complete = [this, name] { events.push_back(name + " complete"); };
    return c;
  }
  // Sets success and fail but no complete callback, so an answered login adds exactly one event.
  LoginOptions login() {
    LoginOptions o;
    o.forceLogin = 1;
    o.appid = "104538291";
    o.success = [this] { events.push_back("login success"); };
    o.fail = [this](const HostFailure& f) {
      events.push_back("login fail " + std::to_string(f.code) + " " + f.data);
    };
    return o;
  }
  // A template because the tests use it on rewarded video, interstitial and banner handles alike.
  // onClose is left to each test: the rewarded video's callback takes an AdClose, the other two
  // take no argument.
  template <class Ad>
  void watch(Ad& ad, const std::string& name) {
    ad.onLoad([this, name] { events.push_back(name + " load"); });
    ad.onError([this, name](const AdError& e) {
      events.push_back(name + " error " + std::to_string(e.errCode) + " " + e.errMsg);
    });
  }

  QuickGameHostSim host{world};
  std::vector<std::string> events;
};

// Both sides are compared as parsed JSON, so key order and spacing do not matter, but an extra,
// missing or renamed field fails. The callbacks set by login() must not appear in the options
// either.
TEST_F(QuickGameHostSimTest, OptionJsonCarriesExactlyTheHostsFieldNames) {
  RewardedVideoOptions video;
  video.adUnitId = "k8x2m4q7pz";
  InterstitialOptions interstitial;
  interstitial.adUnitId = "c3v9b1n5ma";
  BannerOptions banner;
  banner.adUnitId = "t6y0u2i8oe";
  // In the order top, left, width, height, as the expected JSON below spells out.
  banner.style = {303, 0, 360, 57};
  banner.adIntervals = 30;

  host.createRewardedVideoAd(video);
  host.createInterstitialAd(interstitial);
  auto bannerAd = host.createBannerAd(banner);
  host.gameLogin(login());

  struct Case {
    const char* operation;
    Json options;
  };
  const Case expected[] = {
      {"createRewardedVideoAd", {{"adUnitId", "k8x2m4q7pz"}}},
      {"createInterstitialAd", {{"adUnitId", "c3v9b1n5ma"}}},
      {"createBannerAd",
       {{"adUnitId", "t6y0u2i8oe"},
        {"style", {{"top", 303.0}, {"left", 0.0}, {"width", 360.0}, {"height", 57.0}}},
        {"adIntervals", 30}}},
      {"gameLogin", {{"forceLogin", 1}, {"appid", "104538291"}}},
  };
  // Stops the test on a wrong count, since the loop indexes calls() by the size of the expected
  // table.
  ASSERT_EQ(host.calls().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].operation);
    EXPECT_EQ(host.calls()[i].operation, expected[i].operation);
    EXPECT_EQ(Json::parse(host.calls()[i].options), expected[i].options);
  }
  // The handle can give its options again later, equal to what the host received at creation.
  EXPECT_EQ(Json::parse(bannerAd->toJson()), expected[2].options);
}

// The whole list of lines is compared, so a second line for a request would fail too. Creation and
// login lines end with their JSON; show, destroy and the system query have none.
TEST_F(QuickGameHostSimTest, EveryRequestIsOneInfoLine) {
  BannerOptions banner;
  banner.adUnitId = "t6y0u2i8oe";
  auto ad = host.createBannerAd(banner);
  ad->show();
  ad->destroy();
  host.gameLogin(login());
  host.getSystemInfoSync();
  std::vector<std::string> lines;
  for (const auto& l : log.lines()) {
    EXPECT_EQ(l.level, LogLevel::Info);
    lines.push_back(l.text);
  }
  // The calls are numbered in request order: 0 createBannerAd, 1 show, 2 destroy, 3 gameLogin.
  // That is why the login's options are at index 3.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "quick-game host: createBannerAd " + host.calls()[0].options,
                       "quick-game host: banner.show", "quick-game host: banner.destroy",
                       "quick-game host: gameLogin " + host.calls()[3].options,
                       "quick-game host: getSystemInfoSync"}));
}

TEST_F(QuickGameHostSimTest, LoginIsAnsweredAtTheNextFrameAsConfigured) {
  struct Case {
    std::optional<HostFailure> error;
    const char* outcome;
  };
  const Case cases[] = {
      {std::nullopt, "login success"},
      {HostFailure{7004, "user cancelled"}, "login fail 7004 user cancelled"},
      {HostFailure{2012, "cancelled"}, "login fail 2012 cancelled"},
      {HostFailure{7021, "verification cancelled"}, "login fail 7021 verification cancelled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    events.clear();
    host.config().loginError = c.error;
    host.gameLogin(login());
    // Nothing may be called back from inside gameLogin() itself; the caller gets its answer in the
    // next frame.
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(events, std::vector<std::string>{c.outcome});
    // Two more frames show that the answer is given once and not repeated.
    frames(2);
    EXPECT_EQ(events.size(), 1u);
  }
}

TEST_F(QuickGameHostSimTest, CreationCallsSuccessOrFailThenComplete) {
  host.config().rewardedVideo.createError = HostFailure{3, "unknown unit"};
  RewardedVideoOptions video;
  // Assigns only the callback part of the options through their base class; fields such as
  // adUnitId are left alone.
  static_cast<HostCallbacks&>(video) = recording("video");
  auto videoAd = host.createRewardedVideoAd(video);
  InterstitialOptions interstitial;
  static_cast<HostCallbacks&>(interstitial) = recording("interstitial");
  host.createInterstitialAd(interstitial);

  ASSERT_TRUE(videoAd);  // a handle comes back at once, whatever the creation's outcome
  EXPECT_TRUE(events.empty());
  frame();
  // Answers come in request order, and each request's complete directly follows its own success or
  // fail. The configured error belongs to rewarded videos alone, so the interstitial succeeds.
  EXPECT_EQ(events, (std::vector<std::string>{"video fail 3 unknown unit", "video complete",
                                              "interstitial success", "interstitial complete"}));
}

// Each case creates a new ad under a changed configuration. The "no fill" case shows that a load
// error does not block show(): the ad still closes, with the configured isEnded.
TEST_F(QuickGameHostSimTest, RewardedVideoLoadsAndClosesAsConfigured) {
  struct Case {
    const char* name;
    std::optional<AdError> loadError;
    bool isEnded;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"played to its end", std::nullopt, true, {"video load", "close isEnded true"}},
      {"closed early", std::nullopt, false, {"video load", "close isEnded false"}},
      {"no fill",
       AdError{1004, "no fill"},
       true,
       {"video error 1004 no fill", "close isEnded true"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    host.config().rewardedVideo.loadError = c.loadError;
    host.config().rewardedVideo.isEnded = c.isEnded;
    RewardedVideoOptions options;
    options.adUnitId = "k8x2m4q7pz";
    auto video = host.createRewardedVideoAd(options);
    watch(*video, "video");
    video->onClose([this](const AdClose& close) {
      events.push_back(std::string("close isEnded ") + (close.isEnded ? "true" : "false"));
    });
    // load() and show() each get a frame of their own, so the load's outcome is in the list before
    // the close.
    video->load();
    frame();
    video->show();
    frame();
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(QuickGameHostSimTest, DestroyedInterstitialReportsNothingMore) {
  auto ad = host.createInterstitialAd({});
  watch(*ad, "interstitial");
  ad->onClose([this] { events.push_back("interstitial close"); });
  ad->load();
  ad->show();
  // Destroying the ad in the same frame drops the answers of the load() and show() just made,
  // although both were requested while it was alive.
  ad->destroy();
  frames(2);
  EXPECT_TRUE(events.empty());

  // A destroyed handle can still be called: the request is ignored with a log line and no callback
  // follows.
  ad->load();
  frames(2);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.contains("interstitial.load after destroy: ignored"));
}

TEST_F(QuickGameHostSimTest, BannerLoadsByItselfAndClosesOnlyIfConfigured) {
  for (const bool closes : {false, true}) {
    SCOPED_TRACE(closes ? "closes after show" : "stays");
    events.clear();
    host.config().banner.closesAfterShow = closes;
    auto banner = host.createBannerAd({});
    // Listeners can be added after creation because the banner's own load is reported at the next
    // frame, not inside createBannerAd().
    watch(*banner, "banner");
    banner->onClose([this] { events.push_back("banner close"); });
    frame();
    banner->show();
    frames(2);
    // The test never calls load(), so this event comes from the creation alone. Comparing the full
    // list also proves that a banner that stays sends no close.
    std::vector<std::string> expected = {"banner load"};
    if (closes) expected.push_back("banner close");
    EXPECT_EQ(events, expected);
  }
}

TEST_F(QuickGameHostSimTest, HeldLoginWaitsForTheFrontEndsAnswer) {
  // Holding works per request kind: the login waits for resolve(), while the video's load in the
  // same frames is answered as usual.
  host.requests().hold(HostRequestKind::Login);
  host.gameLogin(login());
  RewardedVideoOptions options;
  auto video = host.createRewardedVideoAd(options);
  watch(*video, "video");
  video->load();
  frames(3);
  EXPECT_EQ(events, std::vector<std::string>{"video load"});  // other kinds are not held

  const auto pending = host.requests().pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].subject, "login");
  EXPECT_EQ(Json::parse(pending[0].options), Json({{"forceLogin", 1}, {"appid", "104538291"}}));
  // The pending entry already carries the answer the configuration would give, here a success; the
  // explicit answer below overrides it with failure 7021.
  EXPECT_TRUE(pending[0].answer.ok);
  ASSERT_TRUE(host.requests().resolve(pending[0].id, HostAnswer{false, 7021, "no id check"}));
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"video load", "login fail 7021 no id check"}));
  // An id can be resolved once; a second try returns false.
  EXPECT_FALSE(host.requests().resolve(pending[0].id));  // already answered
}

TEST_F(QuickGameHostSimTest, ThrowingCallbackIsLoggedAndOtherAnswersStillArrive) {
  LoginOptions throwing = login();
  throwing.success = [] { throw std::runtime_error("facade bug"); };
  // The throwing login goes first on purpose: the normal one behind it arrives only if the host
  // carries on after the exception.
  host.gameLogin(throwing);
  host.gameLogin(login());
  frame();
  EXPECT_EQ(events, std::vector<std::string>{"login success"});
  // Exactly one error is logged, and it holds the exception's own text.
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("facade bug"), std::string::npos);
}

TEST_F(QuickGameHostSimTest, SystemInformationAndExit) {
  host.config().safeAreaHeight = 331.5;
  const auto info = host.getSystemInfoSync();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->safeArea.height, 331.5);
  // The configuration is read at each query: the same host that just gave 331.5 now gives no
  // system information at all, because the height is empty.
  host.config().safeAreaHeight.reset();
  EXPECT_FALSE(host.getSystemInfoSync());

  EXPECT_FALSE(world.quitRequested());
  // The quit request is visible at once, without a frame in between.
  host.exitApplication();
  EXPECT_TRUE(world.quitRequested());
}

TEST(QuickGameHostSimLifetime, IsTheWorldsHostWhileItLivesAndItsHandlesOutliveIt) {
  test::LogCapture log;
  Engine engine;
  World& world = engine.world();
  EXPECT_FALSE(engine.quickGameHost().createRewardedVideoAd({}));
  std::shared_ptr<InterstitialAd> ad;
  {
    QuickGameHostSim host(world);
    EXPECT_EQ(&engine.quickGameHost(), &host);
    // Kept in the outer shared_ptr, so the handle survives the end of this scope while its host
    // does not.
    ad = host.createInterstitialAd({});
  }
  EXPECT_TRUE(world.systems().empty());
  bool fired = false;
  ad->onLoad([&] { fired = true; });
  ad->load();
  ad->destroy();
  // Answers normally come with a frame, so one is run before checking that the load on the
  // orphaned handle called nothing.
  world.tick(1.0 / 60);
  EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace zf
