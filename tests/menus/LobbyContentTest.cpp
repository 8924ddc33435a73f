// The real lobby and levels of the content folder: the wardrobe's item numbers match the menu
// character's outfit lists and their prices, a purchase runs through the scene's own buttons, and
// every level carries the pause panel and the sound manager; the side panels open from the lobby,
// close again and pay into the lobby's record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/audio/AudioSource.h"
#include "core/render/Texture.h"
#include "core/services/MemoryPreferenceStore.h"
#include "core/ui/Button.h"
#include "core/ui/Text.h"
#include "core/ui/Toggle.h"
#include "health/PlayerHealthManager.h"
#include "menus/ItemID.h"
#include "menus/MainMenu.h"
#include "menus/PauseMenu.h"
#include "menus/SignInPanel.h"
#include "menus/SoundManager.h"
#include "menus/WheelPanel.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/headless/RecordingAudio.h"
#include "player/ClothManager.h"
#include "record/Difficulty.h"
#include "record/SavePlayerData.h"
#include "stats/MatchStats.h"
#include "support/SourceTree.h"
#include "support/TestWorld.h"

namespace zf::test {
namespace {

// Puts the project's source content, Bullet physics and a scene manager on top of the test world,
// so the tests act on the same scenes and button bindings as the game. Audio is recorded, not
// played.
class LobbyContentTest : public TestWorld {
 protected:
  // The constructor hands this store to the engine, so tests must seed this one and do it before
  // lobby() loads the scene that reads it.
  MemoryPreferenceStore store;
  InputSystem input;
  RecordingAudio audio;
  Project project = Project::load(sourceContent().string());
  std::unique_ptr<BulletPhysicsServer> physics;
  std::unique_ptr<SceneManager> scenes;

  LobbyContentTest() {
    engine.setPrefs(store);
    engine.setInput(input);
    engine.setAudio(audio);
    engine.setProject(project);
    physics = std::make_unique<BulletPhysicsServer>(world);
    scenes = std::make_unique<SceneManager>(world, project);
  }
  ~LobbyContentTest() override {
    // Scenes and physics were built on the world and go first. Audio and input are members of this
    // class, destroyed before the base fixture, so the world must let go of them here or it would
    // keep pointers to dead systems.
    scenes.reset();
    physics.reset();
    world.removeSystem(&audio);
    world.removeSystem(&input);
  }
  // Paths start with a slash: "/Canvas/Main/StartButton" splits into the root "Canvas" and the
  // child path "Main/StartButton", and "/Canvas" alone returns the root. Inactive objects are
  // found too, which the checks on closed panels rely on. A wrong path throws, so the returned
  // reference is never null.
  SceneObject& at(const std::string& path) {
    SceneObject* o = nullptr;
    for (SceneObject* r : world.roots()) {
      const auto slash = path.find('/', 1);
      if (r->name != path.substr(1, slash - 1)) continue;
      if (slash == std::string::npos) return *r;
      if (Transform* t = r->transform().find(path.substr(slash + 1))) o = &t->object();
    }
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Presses the Button component itself, not a point on the screen, so a panel drawn on top does
  // not block it. The ASSERT leaves just this helper: after a failed click the test goes on,
  // without the frame.
  void click(const std::string& path) {
    ASSERT_TRUE(at(path).getComponent<Button>()->click()) << path;
    frame();
  }
  void tap(const std::string& toggle) {
    ASSERT_TRUE(at(toggle).getComponent<Toggle>()->toggle()) << toggle;
    frame();
  }
  // Loads the menu scene and runs a frame so that its components have started. A second call loads
  // the scene again over the same store; look objects up anew after it, as the consent test does.
  MainMenu& lobby() {
    scenes->loadNow("Menu");
    frame();
    return *world.findObjectOfType<MainMenu>();
  }
};

// Ties a wardrobe panel to the outfit list its item numbers point into and to the two handlers its
// buttons may call. The handler names are compared as text, so their uneven capitals must match
// the reflected methods exactly.
struct Slot {
  Ref<SceneObject> MainMenu::*panel;
  std::vector<Ref<SceneObject>> ClothManager::*list;
  const char* free;
  const char* paid;
};

TEST_F(LobbyContentTest, WardrobeItemsMatchTheOutfitListsAndTheirPrices) {
  MainMenu& menu = lobby();
  ClothManager& cloth = *world.find("PlayerMenu")->getComponentInChildren<ClothManager>();
  const Slot slots[] = {
      {&MainMenu::FacePanel, &ClothManager::Head, "onChangeHead", "onChangeHeadByCoin"},
      {&MainMenu::JacketPanel, &ClothManager::Jackets, "onChangeJacket", "onChangeJacketByCoin"},
      {&MainMenu::PantPanel, &ClothManager::Pants, "onChangePant", "OnChangePantByCoin"},
      {&MainMenu::HairPanel, &ClothManager::HatsHelmet, "onChangeHairOrHat",
       "OnChangeHairOrHatByCoin"},
      {&MainMenu::HatPanel, &ClothManager::HatsHelmet, "onChangeHairOrHat",
       "OnChangeHairOrHatByCoin"},
      {&MainMenu::ShoesPanel, &ClothManager::Shoes, "onChangeSoes", "OnChangeSoesByCoin"},
  };
  int freeSlots = 0;
  for (const Slot& s : slots) {
    const Ref<SceneObject>& panel = menu.*(s.panel);
    ASSERT_TRUE(panel);
    const auto items = panel->getComponentsInChildren<ItemID>(true);
    ASSERT_GE(items.size(), 2u) << panel->name;
    bool anyFree = false;
    for (ItemID* item : items) {
      const std::string where = panel->name + "/" + item->object().name;
      EXPECT_GE(item->ID, 0) << where;
      // Item numbers count from one: the purchase test below buys jacket 3 and sees Jackets[2]
      // appear. An ID equal to the list's size is therefore the last entry and still in range.
      EXPECT_LE(item->ID, static_cast<int>((cloth.*(s.list)).size())) << where;
      if (s.list == &ClothManager::HatsHelmet && item->ID > 0) {
        EXPECT_GT(item->ID, 3) << where << ": helmets are for pick-ups";
      }
      const Button* b = item->object().getComponent<Button>();
      ASSERT_TRUE(b) << where;
      ASSERT_FALSE(b->onClick.bindings.empty()) << where;
      const EventBinding& call = b->onClick.bindings.front();
      const std::string price = item->object()
                                    .transform()
                                    .find("Price")
                                    ->object()
                                    .getComponentInChildren<Text>(true)
                                    ->text;
      // The label the player sees decides which handler is expected, so an item marked FREE but
      // bound to the paid handler fails, and so does the reverse.
      const bool free = price.find("FREE") != std::string::npos;
      anyFree = anyFree || free;
      EXPECT_EQ(call.method->name, free ? s.free : s.paid) << where;
      // The number passed to the handler is stored in the binding, apart from ItemID. If the two
      // differed, a click would put on one item while another was marked.
      EXPECT_EQ(std::get<int>(call.argument), item->ID) << where;
      if (!free) {
        EXPECT_NE(price.find("200"), std::string::npos) << where;
      }
    }
    // Adds 1 for a panel with at least one free item, however many it has.
    freeSlots += anyFree;
  }
  EXPECT_EQ(freeSlots, 5);  // every slot but the hats panel, whose slot the hair panel shares
  EXPECT_GE(menu.LevelSprite.size(), 11u);
  for (const auto& sprite : menu.LevelSprite)
    EXPECT_TRUE(engine.assets().has<Sprite>(sprite)) << sprite;
  EXPECT_EQ(menu.GFQ.size(), engine.render().qualityLevels().size());
  EXPECT_EQ(menu.ColorG.size(), 2u);
}

TEST_F(LobbyContentTest, ABuyThroughTheScenesButtonsDressesTheCharacterAndLeavingSavesIt) {
  store.setInt("InitValues", 1);
  // Exactly one item's price: the first purchase brings the balance to 0, so the second must be
  // refused.
  store.setInt("Coin", 200);
  MainMenu& menu = lobby();
  ClothManager& cloth = *world.find("PlayerMenu")->getComponentInChildren<ClothManager>();
  click("/Canvas/Main/WardrobeButton");
  EXPECT_FALSE(at("/Canvas/Main").activeSelf());
  EXPECT_TRUE(menu.FacePanel->activeSelf());
  click("/Canvas/Wardrobe/Box/Tabs/JACKET");
  EXPECT_TRUE(menu.JacketPanel->activeSelf());
  EXPECT_FALSE(menu.FacePanel->activeSelf());
  frames(15);
  click("/Canvas/Wardrobe/Box/JacketPanel/Item3");
  EXPECT_EQ(store.getInt("Coin"), 0);
  EXPECT_EQ(menu.CoinText->text, "0");
  EXPECT_TRUE(cloth.Jackets[2]->activeSelf());
  EXPECT_TRUE(at("/Canvas/Wardrobe/Box/JacketPanel/Item3").getComponent<ItemID>()->isOn());
  click("/Canvas/Wardrobe/Box/JacketPanel/Item4");  // too dear now
  EXPECT_TRUE(menu.noEnoughText->object().activeSelf());
  EXPECT_FALSE(cloth.Jackets[3]->activeSelf());
  EXPECT_FALSE(at("/Canvas/Wardrobe/Box/JacketPanel/Item4").getComponent<ItemID>()->isOn());
  EXPECT_TRUE(at("/Canvas/Wardrobe/Box/JacketPanel/Item3").getComponent<ItemID>()->isOn())
      << "the worn one stays marked";
  click("/Canvas/Wardrobe/Done");
  // The coins were already in the store right after the purchase; the worn jacket is checked once
  // Done has closed the wardrobe.
  EXPECT_EQ(store.getInt("Jacket"), 3);
  EXPECT_TRUE(at("/Canvas/Main").activeSelf());
  EXPECT_FALSE(at("/Canvas/Wardrobe").activeSelf());
}

TEST_F(LobbyContentTest, StartShowsTheLoadingBarAndLoadsTheRanksLevel) {
  store.setInt("InitValues", 1);
  // Level scenes are named from 1 and ranks count from 0, so rank 2 loads scene "3".
  store.setInt("Rank", 2);
  lobby();
  click("/Canvas/Main/StartButton");
  EXPECT_TRUE(at("/Canvas/Loading").activeSelf());
  EXPECT_FALSE(at("/Canvas/Main").activeSelf());
  // The click shows the loading panel first and the scene changes later, so the frames must run
  // before the active scene is checked.
  frames(62);
  EXPECT_EQ(scenes->activeSceneName(), "3");
}

// Follows one choice through three places: the toggle, the stored key and the health of a match.
// An edit changes the toggle at once, Save writes the key, and a match takes its health from the
// key when it starts.
TEST_F(LobbyContentTest, TheDifficultyChosenAndSavedShowsBesideStartAndSetsTheNextMatchsHealth) {
  store.setInt("InitValues", 1);
  MainMenu& menu = lobby();
  ASSERT_TRUE(menu.DifficultyText);
  EXPECT_EQ(menu.DifficultyText->text, "Classic") << "no key stored";
  ASSERT_EQ(menu.Difficulty.size(), 3u);
  click("/Canvas/Main/SettingsButton");
  // The toggles' positions are the stored values: 0 is Classic, 1 Normal and 2 Hard.
  EXPECT_TRUE(menu.Difficulty[0]->isOn());
  tap("/Canvas/SettingMenu/Difficulty/Hard");
  click("/Canvas/SettingMenu/Back");
  EXPECT_EQ(menu.DifficultyText->text, "Classic") << "not saved: the next match is Classic";
  EXPECT_FALSE(store.hasKey(kDifficultyKey));
  click("/Canvas/Main/SettingsButton");
  EXPECT_TRUE(menu.Difficulty[2]->isOn()) << "the edit stays for this scene";
  click("/Canvas/SettingMenu/Save");
  EXPECT_EQ(store.getInt(kDifficultyKey), 2);
  click("/Canvas/SettingMenu/Back");
  EXPECT_EQ(menu.DifficultyText->text, "Hard");

  scenes->loadNow("1");
  frame();
  PlayerHealthManager& health = *world.findObjectOfType<PlayerHealthManager>();
  EXPECT_FLOAT_EQ(health.MaxHealth, 100);
  EXPECT_FLOAT_EQ(health.CurHealth, 100);
  EXPECT_EQ(world.findObjectOfType<MatchStats>()->report()["difficulty"], 2);
  // Chosen in the pause menu, it waits for the next match.
  PauseMenu& pause = *world.findObjectOfType<PauseMenu>();
  ASSERT_EQ(pause.Difficulty.size(), 3u);
  pause.LoadSettingsValues();
  EXPECT_TRUE(pause.Difficulty[2]->isOn());
  pause.Difficulty[0]->setIsOn(true);
  pause.OnSave();
  EXPECT_EQ(store.getInt(kDifficultyKey), 0);
  frame();
  // The store now holds 0, which means 10000 health for a new match, but the running one keeps the
  // 100 it started with.
  EXPECT_FLOAT_EQ(health.MaxHealth, 100);
}

TEST(DifficultyTest, StoredValuesNameTheirDifficultyAndAnyOtherIsClassic) {
  struct Case {
    int stored;
    Difficulty want;
    float health;
    const char* name;
  };
  // Values outside 0 to 2, here 3 and -1, fall back to Classic. Normal's row takes its health from
  // fullHealth itself and so does not pin the number; the two comparisons after the loop keep it
  // strictly between 100 and 10000.
  for (const Case c :
       {Case{0, Difficulty::Classic, 10000, "Classic"},
        Case{1, Difficulty::Normal, fullHealth(Difficulty::Normal), "Normal"},
        Case{2, Difficulty::Hard, 100, "Hard"}, Case{3, Difficulty::Classic, 10000, "Classic"},
        Case{-1, Difficulty::Classic, 10000, "Classic"}}) {
    EXPECT_EQ(difficultyOf(c.stored), c.want) << c.stored;
    EXPECT_FLOAT_EQ(fullHealth(difficultyOf(c.stored)), c.health) << c.stored;
    EXPECT_STREQ(difficultyName(difficultyOf(c.stored)), c.name) << c.stored;
  }
  // Normal lies between.
  EXPECT_GT(fullHealth(Difficulty::Normal), 100);
  EXPECT_LT(fullHealth(Difficulty::Normal), 10000);
}

// Adds a level number to the lobby fixture, so each level in the list below runs as a test of its
// own with a fresh world and store.
class LevelContentTest : public LobbyContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelContentTest, CarriesThePausePanelTheSoundManagerAndTaggedAudio) {
  scenes->loadNow(std::to_string(GetParam()));
  frame();
  PauseMenu* pause = world.findObjectOfType<PauseMenu>();
  ASSERT_TRUE(pause);
  ASSERT_TRUE(pause->PlayerControls);
  EXPECT_EQ(pause->PlayerControls->name, PauseMenu::kTouchCanvas);
  ASSERT_TRUE(pause->thisObject);
  // The panel must start closed, or the Pause press further down would prove nothing.
  EXPECT_FALSE(pause->thisObject->activeSelf());
  for (const Ref<Slider>* s :
       {&pause->CamV, &pause->CamH, &pause->AimV, &pause->AimH, &pause->SFX, &pause->MUSIC})
    EXPECT_TRUE(*s);
  EXPECT_EQ(pause->GFQ.size(), engine.render().qualityLevels().size());
  EXPECT_EQ(pause->ColorG.size(), 2u);
  SoundManager* sounds = world.findObjectOfType<SoundManager>();
  ASSERT_TRUE(sounds);
  EXPECT_FALSE(sounds->music.empty());
  EXPECT_FALSE(sounds->sound.empty());
  for (const auto& o : sounds->music)
    EXPECT_TRUE(o->getComponentInChildren<AudioSource>()) << o->name;
  for (const auto& o : sounds->sound)
    EXPECT_TRUE(o->getComponentInChildren<AudioSource>()) << o->name;
  // the way out: the exit button of the pause panel's menu
  input.press("Pause");
  // The press takes effect as frames run, so the panel is checked after them.
  frames(2);
  EXPECT_TRUE(pause->thisObject->activeSelf());
  click("/PauseCanvas/PausePanel/Menu/Exit");
  EXPECT_EQ(scenes->activeSceneName(), "Menu");
  // The clock belongs to the world and outlives the level, so a time scale left over from the
  // pause would carry on into the lobby.
  EXPECT_EQ(world.clock().timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelContentTest, ::testing::Values(1, 5, 10));

TEST_F(LobbyContentTest, EachSidePanelOpensFromTheLobbyAndClosesAgain) {
  lobby();
  for (const char* name : {"SignInPanel", "WheelPanel", "StaminaPanel", "RatePanel", "MailPanel",
                           "MoreGamesPanel", "PrivacyPanel", "AccountPanel"}) {
    SCOPED_TRACE(name);
    // The name builds both paths: RatePanel is opened by "/Canvas/Main/OpenRatePanel" and closed
    // by "/Canvas/RatePanel/Box/Close". Renaming either object in the scene makes at() throw.
    const std::string panel = std::string("/Canvas/") + name;
    EXPECT_FALSE(at(panel).activeSelf());
    click("/Canvas/Main/Open" + std::string(name));
    EXPECT_TRUE(at(panel).activeInHierarchy());
    click(panel + "/Box/Close");
    EXPECT_FALSE(at(panel).activeSelf());
  }
}

TEST_F(LobbyContentTest, AFreshInstallOpensOnTheConsentPanelUntilThePlayerAgrees) {
  lobby();
  SceneObject& consent = at("/Canvas/Consent/ConsentPanel");
  EXPECT_TRUE(consent.activeInHierarchy());
  // The privacy policy opens over it: drawn later under the same canvas.
  click("/Canvas/Consent/ConsentPanel/Box/Policy");
  EXPECT_TRUE(at("/Canvas/PrivacyPanel").activeInHierarchy());
  // Clicks ignore what covers a button, so the drawing order has to be compared directly: a later
  // sibling is drawn on top.
  EXPECT_GT(at("/Canvas/PrivacyPanel").transform().siblingIndex(),
            at("/Canvas/Consent").transform().siblingIndex());
  click("/Canvas/PrivacyPanel/Box/Close");
  click("/Canvas/Consent/ConsentPanel/Box/Agree");
  EXPECT_FALSE(consent.activeSelf());
  EXPECT_EQ(store.getInt("Consent"), 1);
  // The lobby is loaded again over the same store, so the stored Consent value is what keeps the
  // panel closed.
  lobby();
  EXPECT_FALSE(at("/Canvas/Consent/ConsentPanel").activeSelf());
}

TEST_F(LobbyContentTest, TheSidePanelsPayIntoTheLobbysRecord) {
  store.setInt("Coin", 300);
  MainMenu& menu = lobby();
  click("/Canvas/Main/OpenSignInPanel");
  click("/Canvas/SignInPanel/Box/SignInButton");
  EXPECT_EQ(at("/Canvas/SignInPanel/Box/Day1/Text").getComponent<Text>()->text, "DAY 1\n+5\nTAKEN");
  click("/Canvas/Main/OpenWheelPanel");
  click("/Canvas/WheelPanel/Box/SpinButton");
  frames(300);  // the light stops on the prize
  // The prize is read from where the light stopped, so the test holds for any landing place.
  const int prize =
      WheelPanel::kPrizes[static_cast<std::size_t>(world.findObjectOfType<WheelPanel>()->landOn)]
          .coins;
  // 300 at the start plus 5 for the first day's sign-in, plus the prize.
  EXPECT_EQ(menu.playerData->coin, 305 + prize);
  EXPECT_EQ(at("/Canvas/CoinBar/CoinText").getComponent<Text>()->text, std::to_string(305 + prize));
  // A paid wardrobe choice saves the record's balance over the store's: nothing is lost.
  menu.onChangeJacketByCoin(3);
  // 200 is taken from 305 plus the prize. Had the menu still worked from the 300 it loaded, the
  // store would end at 100.
  EXPECT_EQ(store.getInt("Coin"), 105 + prize);
}

}  // namespace
}  // namespace zf::test
