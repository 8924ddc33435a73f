// The splash with its privacy panel and the login panel, built from the real templates; and
// account cancellation bringing a fresh-install start and a login panel that waits again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/AdsWorld.h"
#include "ads/HWADSS.h"
#include "ads/ShowAD.h"
#include "ads/login.h"
#include "core/scene/Assets.h"
#include "core/scene/SceneFile.h"
#include "core/scene/SceneManager.h"
#include "core/ui/Button.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

class SplashLoginTest : public AdsWorld {
 protected:
  SplashLoginTest() {
    const Json settings = project.settings;
    project = Project::load(sourceContent().string());
    project.settings = settings;
    engine.assets().setContentRoot(sourceContent().string());
    web.answer(kLookupUrl, R"({"code":0,"data":{"country":"中国","city":"南京市"}})");
  }
  SceneObject& make(const char* name) {
    return SceneFile::instantiateTemplate(world, name, project);
  }
  // Runs frames until `seconds` of game time have passed since `start`.
  void runTo(double start, double seconds) {
    while (world.clock().timeExact() + 1e-9 < start + seconds)
      frame();
  }
  static SceneObject& child(SceneObject& o, const char* path) {
    Transform* t = o.transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->object();
  }
  int lookups() const {
    int n = 0;
    for (const auto& url : web.requested())
      n += url == kLookupUrl;
    return n;
  }
};

TEST_F(SplashLoginTest, TheFirstSplashOpensThePolicyAfterThreeSecondsLaterOnesHide) {
  SceneObject& splash = make("Splash");
  SceneObject& policy = child(splash, "policy");
  frame();
  const double start = world.clock().timeExact();
  EXPECT_EQ(logged("!isNoFirst"), 1);
  AreaAdMgr& gate = AreaAdMgr::Ins(world);
  EXPECT_TRUE(gate.禁区判断);
  EXPECT_TRUE(gate.gotSpecialDayInfo);
  runTo(start, 2.9);
  EXPECT_FALSE(policy.activeSelf());
  runTo(start, 3.05);
  EXPECT_TRUE(policy.activeSelf());
  EXPECT_EQ(logged("policyShow"), 1);
  EXPECT_TRUE(splash.activeSelf());
  EXPECT_TRUE(gate.是禁区);  // the answer named 南京市

  // Agreeing closes the splash.
  EXPECT_TRUE(child(policy, "Panel/Agree").getComponent<Button>()->click());
  EXPECT_FALSE(splash.activeSelf());

  // A later splash in this launch asks the gate again, hides at once and shows no policy.
  world.destroy(splash);
  SceneObject& again = make("Splash");
  frame();
  EXPECT_FALSE(again.activeSelf());
  runTo(world.clock().timeExact(), 4);
  EXPECT_FALSE(child(again, "policy").activeSelf());
  EXPECT_EQ(logged("!isNoFirst"), 1);
  EXPECT_EQ(logged("policyShow"), 1);
  EXPECT_EQ(lookups(), 1);  // one lookup a launch
  EXPECT_EQ(world.findObjectsOfType<AreaAdMgr>(true).size(), 1u);
}

TEST_F(SplashLoginTest, PressingLoginTwiceStartsOneLoginAndSuccessRunsThePanelsEvent) {
  SceneObject& panel = make("LoginPanel");
  Button& button = *child(panel, "Panel/LoginButton").getComponent<Button>();
  EXPECT_TRUE(world.find("HWADSS"));  // the panel created the back end
  frame();
  EXPECT_TRUE(button.click());
  EXPECT_FALSE(button.click());  // disabled by the first press
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(HWADSS::Ins(world).loginBtn.get(), &button);
  int logins = 0;
  for (const auto& op : quickGameCalls())
    logins += op == "gameLogin";
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(panel.activeSelf());
  frame();  // the host accepts
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(HWADSS::Ins(world).isLogin);

  // A panel made later in this launch passes at once, during its creation.
  world.destroy(panel);
  frame();
  const auto before = quickGameCalls().size();
  SceneObject& later = make("LoginPanel");
  EXPECT_FALSE(later.activeSelf());
  frame();
  EXPECT_EQ(quickGameCalls().size(), before);  // no new login
}

TEST_F(SplashLoginTest, AFailedLoginEnablesTheButtonAgainAndKeepsThePanel) {
  struct Case {
    int code;
    const char* text;
  };
  for (const Case& c : {Case{7004, "玩家取消登录，返回游戏界面让玩家重新登录。"},
                        Case{7021,
                             "The player has canceled identity verification. Forbid the player "
                             "from entering the game."},
                        Case{1, nullptr}}) {
    SCOPED_TRACE(c.code);
    log.clear();
    quickGame.config().loginError = HostFailure{c.code, "no"};
    SceneObject& panel = make("LoginPanel");
    Button& button = *child(panel, "Panel/LoginButton").getComponent<Button>();
    frame();
    button.click();
    EXPECT_FALSE(button.interactable);
    frame();
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(HWADSS::Ins(world).isLogin);
    EXPECT_EQ(c.text ? logged(c.text) : 0, c.text ? 1 : 0);
    world.destroy(panel);
    frame();
  }
}

// A small build of its own: scene 0 holds the player record and the login panel.
class AccountCancellationTest : public SplashLoginTest {
 protected:
  AccountCancellationTest() {
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
    std::ofstream(root / "project.json") << R"({"build": ["Start", "Home"]})";
    std::ofstream(root / "scenes" / "Start.json")
        << R"({"objects": [{"name": "PlayerData", "components": [{"type": "SavePlayerData"}]},
                          {"template": "LoginPanel"},
                          {"name": "Widget", "components": [{"type": "ShowAD"}]}]})";
    std::ofstream(root / "scenes" / "Home.json") << R"({"objects": []})";
    fs::copy_file(sourceContent() / "templates" / "LoginPanel.json",
                  root / "templates" / "LoginPanel.json");
    const Json settings = project.settings;
    project = Project::load(root.string());
    project.settings = settings;
  }
  test::TempDir tmp{"zf-ads"};
  const fs::path root = tmp.path();
};

TEST_F(AccountCancellationTest, LeavesAnEmptyStoreAFreshInstallStartAndAWaitingLogin) {
  SceneManager scenes(world, project);
  scenes.loadNow("Start");
  frame();
  store.setInt("Coin", 900);
  store.setInt("Rank", 4);
  store.setInt("Head", 2);
  store.save();
  child(*world.find("LoginPanel"), "Panel/LoginButton").getComponent<Button>()->click();
  frame();
  ASSERT_TRUE(HWADSS::Ins(world).isLogin);
  ASSERT_FALSE(world.find("LoginPanel"));  // passed

  world.find("Widget")->getComponent<ShowAD>()->HWZhuXiao();
  const double start = world.clock().timeExact();
  runTo(start, 0.9);
  EXPECT_EQ(store.getInt("Coin"), 900);
  runTo(start, 1.05);
  // Cleared, logged out, and scene 0 loaded again: its record ran the first-run step.
  EXPECT_FALSE(HWADSS::Ins(world).isLogin);
  frame();
  std::vector<std::string> keys;
  for (const auto& e : store.entries())
    keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"AimSX", "AimSY", "CG", "CamSX", "CamSY", "GQ",
                                            "InitValues", "MUSIC", "SFX"}));
  EXPECT_EQ(scenes.activeSceneName(), "Start");
  SceneObject* panel = world.find("LoginPanel");
  ASSERT_NE(panel, nullptr);  // waiting for a new login
  EXPECT_TRUE(child(*panel, "Panel/LoginButton").getComponent<Button>()->interactable);

  // 首页 loads "Home".
  world.find("Widget")->getComponent<ShowAD>()->首页();
  frame();
  EXPECT_EQ(scenes.activeSceneName(), "Home");
}

}  // namespace
}  // namespace zf::test
