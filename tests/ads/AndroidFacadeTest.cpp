// ADSS, the Android host facade: requests by method name, the alternation and the reward report.
#include <gtest/gtest.h>

#include "ads/AdsInialize.h"
#include "ads/AdsWorld.h"

namespace zf::test {
namespace {

class AndroidFacadeTest : public AdsWorld {};

TEST_F(AndroidFacadeTest, InsCreatesOneObjectNamedADSSThatSurvivesLoads) {
  world.createScene("Menu");
  world.setActiveScene(*world.scenes().back());
  ADSS& first = ADSS::Ins(world);
  EXPECT_EQ(first.object().name, "ADSS");
  // Menu is the active scene, so this shows that the object was moved out of it and won't go when
  // it unloads.
  EXPECT_EQ(first.object().sceneHandle(), world.keptSceneHandle());
  // Taken after the first call: a second Ins must find that object, not add another.
  const std::size_t objects = world.objectCount();
  EXPECT_EQ(&ADSS::Ins(world), &first);
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_EQ(world.find("ADSS"), &first.object());
}

TEST_F(AndroidFacadeTest, EachRequestCallsItsJavaMethod) {
  using Op = void (ADSS::*)();
  struct Case {
    Op op;
    const char* method;
  };
  // Two of the requests share ShowAD_JL. The calls are compared as one sequence, so expected grows
  // in step with the loop.
  const Case cases[] = {
      {&ADSS::ShowAD_JL, "ShowAD_JL"},       {&ADSS::ShowRewardVideoAd, "ShowAD_JL"},
      {&ADSS::ShowCustomAd, "ShowAD_YS"},    {&ADSS::ShowJlVideo, "ShowJLVideo"},
      {&ADSS::ShowAD_Panel, "ShowAD_Panel"}, {&ADSS::CleanPackageData, "CleanPackageData"},
      {&ADSS::StartGame, "StartGame"},       {&ADSS::GameExit, "GameExit"},
  };
  ADSS& ads = ADSS::Ins(world);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    (ads.*c.op)();
    expected.push_back(c.method);
  }
  ads.ShowAD("AnyName");
  expected.push_back("AnyName");
  EXPECT_EQ(androidCalls(), expected);
}

TEST_F(AndroidFacadeTest, ShowDiffrentADAlternatesFromAFreshLaunch) {
  ADSS::Ins(world).ShowDiffrentAD();
  ADSS::Ins(world).ShowDiffrentAD();
  ADSS::Ins(world).ShowDiffrentAD();
  ADSS::Ins(world).ShowDiffrentAD();
  EXPECT_EQ(androidCalls(),
            (std::vector<std::string>{"ShowAD_YS", "ShowJLVideo", "ShowAD_YS", "ShowJLVideo"}));
  // Four calls bring the shared counter back to 0 and the fifth leaves it at 1. AdsWorld resets
  // it, so earlier tests can't shift the order.
  EXPECT_EQ(ADSS::ADTypeNum, 0);
  ADSS::Ins(world).ShowDiffrentAD();
  EXPECT_EQ(ADSS::ADTypeNum, 1);
}

TEST_F(AndroidFacadeTest, FailingJavaCallsAreDroppedWithoutAWord) {
  android.config().failMethods = {"ShowAD_YS"};
  ADSS& ads = ADSS::Ins(world);
  // Drops whatever creating the facade may have logged, so the checks below see only the three
  // requests.
  log.clear();
  ads.ShowCustomAd();
  ads.ShowAD("ShowAD_Vivo");  // the activity has no such method
  ads.ShowJlVideo();
  // Failed calls are recorded too, and the request after them still goes through.
  EXPECT_EQ(androidCalls(), (std::vector<std::string>{"ShowAD_YS", "ShowAD_Vivo", "ShowJLVideo"}));
  // Only the simulated host speaks; the game logs nothing.
  for (const auto& l : log.lines())
    EXPECT_EQ(l.text.rfind("android host: ", 0), 0u) << l.text;
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(AndroidFacadeTest, TheRewardActionRunsOnEveryReportAndIsNeverCleared) {
  ADSS& ads = ADSS::Ins(world);
  ads.RVCallBack();  // nothing registered: nothing happens
  int paid = 0;
  ads.rewardCallback = [&paid] { ++paid; };
  ads.RVCallBack();
  ads.RVCallBack();
  EXPECT_EQ(paid, 2);

  // Through the host: a video that earns its reward reports to the object named "ADSS".
  ads.ShowAD_JL();
  EXPECT_EQ(paid, 2);  // the report comes between frames
  frame();
  EXPECT_EQ(paid, 3);
  android.config().rewardEarned = false;
  ads.ShowAD_JL();
  // Two frames, one more than the report needed above, so that a late one would still be caught.
  frames(2);
  EXPECT_EQ(paid, 3);
}

TEST_F(AndroidFacadeTest, AnActionThatReplacesItselfRunsOnceAReport) {
  ADSS& ads = ADSS::Ins(world);
  std::vector<std::string> ran;
  // Assigns to rewardCallback while that action is running. The replacement must wait for the next
  // report, so two reports give one entry each.
  ads.rewardCallback = [&] {
    ran.push_back("first");
    ADSS::Ins(world).rewardCallback = [&ran] { ran.push_back("second"); };
  };
  ads.RVCallBack();
  ads.RVCallBack();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AndroidFacadeTest, AdsInializeDoesNothing) {
  world.createObject("Ads").addComponent<AdsInialize>();
  // Gives any start or update hook the chance to act; not even a log line is allowed.
  frames(3);
  EXPECT_TRUE(androidCalls().empty());
  EXPECT_TRUE(quickGameCalls().empty());
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace zf::test
