// The scene changes of start-up and the home screen, and the loading pictures.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "core/ui/Image.h"
#include "menus/LoadScreen.h"
#include "menus/StartupGame.h"
#include "menus/homeSrc.h"

namespace zf::test {
namespace {

// Start-up, home and loading-screen tests share this fixture over MenuWorld's scene manager.
// Loading screens get their pictures before they are switched on, and picture() reads back the
// sprite each one chose. The picture counter is static and outlives scenes.
class SceneChangeTest : public MenuWorld {
 protected:
  // A static counter would carry over from one test to the next; from 0 the first screen shows its
  // first picture.
  SceneChangeTest() { LoadScreen::cutSPIndex = 0; }

  // A loading screen in the current scene, switched on at once.
  SceneObject& loadScreen(std::vector<std::string> pictures) {
    // The picture list is filled between hold and release, so the screen already has it when it is
    // switched on.
    world.hold();
    auto& o = world.createObject("Loading");
    // The image starts disabled so that finding it enabled later proves the loading screen did it.
    o.addComponent<Image>().setEnabled(false);
    o.addComponent<LoadScreen>().allSP = std::move(pictures);
    world.release();
    return o;
  }
  std::string picture(SceneObject& o) { return o.getComponent<Image>()->sprite; }
};

// The counter goes up by one per showing and is reduced by the list length only when a picture is
// picked. The fourth scene has index 3, and 3 modulo 3 gives "a" again, while the counter itself
// ends at 4.
TEST_F(SceneChangeTest, LoadingPicturesTakeTurnsAcrossScenesAndWrap) {
  const std::vector<std::string> pics = {"a", "b", "c"};
  std::vector<std::string> shown;
  for (int scene = 1; scene <= 4; ++scene) {
    scenes->loadNow(std::to_string(scene));
    SceneObject& o = loadScreen(pics);
    EXPECT_TRUE(o.getComponent<Image>()->enabled());
    shown.push_back(picture(o));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));
  EXPECT_EQ(LoadScreen::cutSPIndex, 4);
}

TEST_F(SceneChangeTest, ALoadingScreenHidesAfterOneAndAHalfSecondsAndShowsTheNextPictureAgain) {
  SceneObject& o = loadScreen({"a", "b"});
  // The two waits end at 1.45 and 1.55 seconds, just either side of the limit.
  runFor(1.45);
  EXPECT_TRUE(o.activeSelf());
  runFor(0.1);
  EXPECT_FALSE(o.activeSelf());
  o.setActive(true);
  EXPECT_EQ(picture(o), "b");
  // two screens share the counter: the third showing
  SceneObject& other = loadScreen({"x", "y", "z"});
  // Two showings have gone before, so index 2 is taken from this screen's own list.
  EXPECT_EQ(picture(other), "z");
}

struct HomeCase {
  bool set;
  int level;
  const char* scene;
};

class HomeTest : public SceneChangeTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeTest, TheStartButtonLoadsTheSceneNamedByLevelPlusOne) {
  const HomeCase c = GetParam();
  // Without a stored level the button must act as for level 0 and load "1".
  if (c.set) store.setInt("Level", c.level);
  auto& home = world.createObject("Start").addComponent<homeSrc>();
  home.开始游戏();
  frame();
  EXPECT_EQ(activeScene(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Levels, HomeTest,
                         ::testing::Values(HomeCase{false, 0, "1"}, HomeCase{true, 0, "1"},
                                           HomeCase{true, 4, "5"}, HomeCase{true, 9, "10"}));

TEST_F(SceneChangeTest, AHomeLevelWithoutASceneLeavesTheSceneAsItIs) {
  // The largest 32-bit int plus one has to come out as 2147483648, so the sum must be made in a
  // wider type. No scene has that name, and the request is logged and dropped.
  store.setInt("Level", 2147483647);
  world.createObject("Start").addComponent<homeSrc>().开始游戏();
  frame();
  EXPECT_EQ(activeScene(), "Untitled");
  EXPECT_TRUE(log.contains("\"2147483648\" is not in the build list"));
}

TEST_F(SceneChangeTest, StartupShowsItsObjectAndJumpsToTheFirstLevel) {
  SceneObject& splash = hidden("Splash");
  world.dontDestroyOnLoad(splash);  // to be seen after the jump
  world.createObject("Startup").addComponent<StartupGame>().obj = &splash;
  frame();
  EXPECT_EQ(activeScene(), "1");
  EXPECT_TRUE(splash.activeSelf());
}

}  // namespace
}  // namespace zf::test
