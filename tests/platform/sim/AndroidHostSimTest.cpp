// The simulated Android host activity: calls by name, and the reward report to "ADSS".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/object/Reflection.h"
#include "core/services/JavaBridge.h"
#include "platform/sim/AndroidHostSim.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// What happened, in order, with the frame it happened in.
struct Event {
  std::string what;
  // The world's frame count when the event was noted; tests compare it relative to the frame of
  // the request.
  std::int64_t frame;
  bool operator==(const Event&) const = default;
};
// Global because the components below have no link to the fixture; its constructor empties the
// list so no test sees another's events.
std::vector<Event> gEvents;

void note(World& world, const std::string& what) {
  gEvents.push_back({what, world.clock().frameCount()});
}

// Stands where the game's ad facade will: the host addresses it by its object's name.
class RewardReceiver : public Behaviour {
  ZF_COMPONENT(RewardReceiver, Behaviour)
 public:
  void RVCallBack() { note(world(), "RVCallBack"); }
  void onUpdate() override { note(world(), "update"); }
};
ZF_REGISTER(RewardReceiver) {
  // The host calls by string, so the method must be registered under exactly this name to be
  // reached.
  r.method("RVCallBack", &RewardReceiver::RVCallBack);
}

// Asks for a rewarded video from inside a frame, as a button would.
class VideoButton : public Behaviour {
  ZF_COMPONENT(VideoButton, Behaviour)
 public:
  bool pressed = false;
  void onUpdate() override {
    if (!pressed) return;
    // Cleared before the call, so one press makes one request however many frames follow.
    pressed = false;
    note(world(), "ShowAD_JL");
    engine().javaBridge().call("ShowAD_JL");
  }
};

// The members are built in order: the host joins the world first, then ADSS gets its receiver. A
// button made later in a test updates after the receiver, which the expected event orders count
// on.
class AndroidHostSimTest : public test::TestWorld {
 protected:
  AndroidHostSimTest() { gEvents.clear(); }
  // Keeps only the reward calls, since the receiver also notes an "update" in every frame it runs.
  std::vector<std::string> rewardsSeen() const {
    std::vector<std::string> out;
    for (const Event& e : gEvents)
      if (e.what == "RVCallBack") out.push_back(e.what);
    return out;
  }

  AndroidHostSim host{world};
  SceneObject& adss = world.createObject("ADSS");
  RewardReceiver& receiver = adss.addComponent<RewardReceiver>();
};

// With the press handled in frame N, the full order is update (N), ShowAD_JL (N), RVCallBack
// (N+1), update (N+1), update (N+2). The reward thus comes a frame after the request, yet ahead of
// that frame's onUpdate(). Without a reward the other four events stay as they are.
TEST_F(AndroidHostSimTest, EarnedRewardReachesADSSBeforeTheNextFramesBehaviours) {
  for (const bool earned : {true, false}) {
    SCOPED_TRACE(earned ? "earned" : "not earned");
    host.config().rewardEarned = earned;
    auto& button = world.createObject("Button").addComponent<VideoButton>();
    // One frame passes before the list is cleared, so index 0 below is the receiver's update in
    // the frame of the press.
    frame();
    gEvents.clear();

    button.pressed = true;
    frames(3);
    const std::int64_t asked = gEvents.at(1).frame;  // after the receiver's own update
    ASSERT_EQ(gEvents.at(1).what, "ShowAD_JL");
    std::vector<Event> expected = {
        {"update", asked}, {"ShowAD_JL", asked}, {"update", asked + 1}, {"update", asked + 2}};
    // Index 2 lies between the request and the next frame's update; comparing the whole list also
    // catches a reward that comes twice or late.
    if (earned) expected.insert(expected.begin() + 2, {"RVCallBack", asked + 1});
    EXPECT_EQ(gEvents, expected);
    world.destroy(button.object());
    frame();
  }
}

TEST_F(AndroidHostSimTest, HeldVideoWaitsForTheFrontEndsDecision) {
  // Holding a kind parks its requests until resolve(); frames alone no longer answer them.
  host.requests().hold(HostRequestKind::Reward);
  host.call("ShowAD_JL");
  host.call("ShowAD_JL");
  frames(3);
  EXPECT_TRUE(rewardsSeen().empty());

  const auto pending = host.requests().pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].subject, "ShowAD_JL");
  EXPECT_TRUE(pending[0].answer.ok);  // what the configuration would say
  // The two ways to resolve: an explicit answer replaces the configured one, while an id alone
  // accepts it. The first request is refused and the second keeps its ok, so two requests end in
  // one reward.
  host.requests().resolve(pending[0].id, HostAnswer{false, 0, "closed early"});
  host.requests().resolve(pending[1].id);
  EXPECT_TRUE(rewardsSeen().empty());  // answers wait for the frame
  frame();
  EXPECT_EQ(rewardsSeen().size(), 1u);
  EXPECT_TRUE(host.requests().pending().empty());
}

TEST_F(AndroidHostSimTest, MethodsAreCalledByNameAndOnlyTheActivitysOwnSucceed) {
  for (const char* method :
       {"ShowAD_YS", "ShowJLVideo", "ShowAD_Panel", "CleanPackageData", "StartGame", "ShowAD_JL"})
    EXPECT_TRUE(host.call(method).ok()) << method;
  const JavaCallResult missing = host.call("ShowAD_Vivo");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.error, "no method ShowAD_Vivo on the host activity");

  // Six known methods plus the missing one: a call is recorded even when it fails, in call order,
  // so ShowAD_Vivo is at index 6.
  ASSERT_EQ(host.calls().size(), 7u);
  EXPECT_EQ(host.calls()[1].operation, "ShowJLVideo");
  EXPECT_EQ(host.calls()[6].operation, "ShowAD_Vivo");
  EXPECT_TRUE(log.contains("android host: ShowAD_YS"));
  frames(2);
  EXPECT_EQ(rewardsSeen().size(), 1u);  // only ShowAD_JL reports back
  EXPECT_FALSE(world.quitRequested());

  // Quitting is requested during the call itself; no frame is needed in between.
  host.call("GameExit");
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(AndroidHostSimTest, ConfiguredMethodsFailAsAJavaExceptionWould) {
  // failMethods is matched by method name, so ShowJLVideo, which is not listed, still succeeds
  // below.
  host.config().failMethods = {"ShowAD_JL", "ShowAD_YS"};
  EXPECT_FALSE(host.call("ShowAD_YS").ok());
  const JavaCallResult video = host.call("ShowAD_JL");
  EXPECT_EQ(video.error, "java.lang.RuntimeException in ShowAD_JL");
  EXPECT_TRUE(host.call("ShowJLVideo").ok());
  frames(2);
  EXPECT_TRUE(rewardsSeen().empty());  // a failed request earns nothing
  ASSERT_EQ(host.calls().size(), 3u);
  EXPECT_TRUE(log.contains("android host: ShowAD_JL: fails (host configuration)"));
  EXPECT_TRUE(log.contains("android host: ShowJLVideo"));
  // A configured failure goes back to the caller as a result and is logged, but not at error
  // level.
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(AndroidHostSimTest, RewardWithNoADSSObjectIsAWarningOnly) {
  adss.setActive(false);  // the host finds active objects only
  // The request itself goes through; it is the delivery in the next frame that finds no receiver.
  host.call("ShowAD_JL");
  frame();
  EXPECT_TRUE(rewardsSeen().empty());
  EXPECT_TRUE(log.contains("RVCallBack: no active object named ADSS"));
  EXPECT_TRUE(log.errors().empty());
}

// The engine outlives the host here. The same "no host activity" error before and after the inner
// scope shows that the destructor gives the bridge back, and the empty systems() that it also
// leaves the world's systems.
TEST(AndroidHostSimLifetime, IsTheWorldsBridgeWhileItLives) {
  test::LogCapture log;
  Engine engine;
  World& world = engine.world();
  EXPECT_EQ(engine.javaBridge().call("ShowAD_JL").error, "no host activity");
  {
    AndroidHostSim host(world);
    EXPECT_EQ(&engine.javaBridge(), &host);
  }
  EXPECT_TRUE(world.systems().empty());
  EXPECT_EQ(engine.javaBridge().call("ShowAD_JL").error, "no host activity");
}

}  // namespace
}  // namespace zf
