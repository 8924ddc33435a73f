// The main menu: its first tick, the wardrobe's free and paid choices, the panel marks, the
// camera move, the reward button and the start of a match behind the loading bar.
#include <gtest/gtest.h>

#include <set>

#include "MenuWorld.h"
#include "core/audio/AudioSource.h"
#include "core/ui/Image.h"
#include "core/ui/ToggleGroup.h"
#include "menus/ItemID.h"
#include "menus/MainMenu.h"
#include "menus/NoCoin.h"
#include "player/ClothManager.h"
#include "record/SavePlayerData.h"

namespace zf::test {
namespace {

// The pointers below refer to objects owned by the world and stay null until build() has run, so a
// test body calls start() before it touches them. Preferences that the menu should see on its
// first tick have to be in the store before that call.
class MainMenuTest : public MenuWorld {
 protected:
  MainMenu* menu = nullptr;
  SavePlayerData* data = nullptr;
  ClothManager* cloth = nullptr;
  Transform* cam = nullptr;
  std::vector<SceneObject*> jackets;

  // A wardrobe panel with item buttons for the item numbers 1..count, hidden like the scene's.
  SceneObject& panel(const std::string& name, int count) {
    // Items hang below the hidden panel, so they are out of action until a test opens the wardrobe
    // or activates the panel itself.
    SceneObject& p = hidden(name);
    auto& group = p.addComponent<ToggleGroup>();
    // Every mark is created switched off, so the group has to accept having no toggle on.
    group.allowSwitchOff = true;
    for (int id = 1; id <= count; ++id) {
      auto& item = world.createObject(name + "Item" + std::to_string(id), &p.transform());
      item.addComponent<ItemID>().ID = id;
      Toggle& t = toggle("Mark", false, &item.transform());
      // Marks start locked. TheMarkShowsWhatIsWorn relies on this to see the menu turn them
      // interactable.
      t.interactable = false;
      t.group = &group;
    }
    return p;
  }
  ItemID& item(const Ref<SceneObject>& p, int id) {
    // The argument true includes inactive objects, so items can be looked up while their panel is
    // closed.
    for (ItemID* i : p->getComponentsInChildren<ItemID>(true))
      if (i->ID == id) return *i;
    throw std::runtime_error("no item");
  }

  void build() {
    data = &world.createObject("PlayerData").addComponent<SavePlayerData>();
    auto& camera = world.createObject("Main Camera");
    camera.tag = "MainCamera";
    camera.addComponent<Camera>();
    cam = &camera.transform();
    // This equals the position of CamP1, so the camera already stands at the lobby view and a move
    // only shows once the wardrobe opens.
    cam->setPosition({0, 2, -6});
    auto& character = world.createObject("PlayerMenu");
    auto& body = world.createObject("Body", &character.transform());
    cloth = &body.addComponent<ClothManager>();
    // Item numbers start at 1 and list entries at 0: item 2 is jackets[1]. Item 0 means no jacket,
    // which leaves M_Body showing.
    for (int i = 0; i < 4; ++i) {
      jackets.push_back(&hidden("Jacket" + std::to_string(i)));
      cloth->Jackets.emplace_back(jackets.back());
    }
    cloth->M_Body = &world.createObject("M_Body");

    auto& o = world.createObject("MainMenu");
    menu = &o.addComponent<MainMenu>();
    auto& click = world.createObject("Click", &o.transform());
    auto& source = click.addComponent<AudioSource>();
    // The click must not sound by itself, because RankNineStartsTheLastLevel expects exactly one
    // recorded play.
    source.playOnAwake = false;
    // 2205 samples at 22050 per second make a clip of 0.1 s. It is registered under the name that
    // the Asset below is created with.
    engine.assets().add<AudioClip>(
        "click", std::make_shared<AudioClip>("click", 22050, std::vector<float>(2205, 0.1f)));
    source.setClip(Asset<AudioClip>("click", engine.assets()));
    menu->Main = &world.createObject("Main");
    menu->SettingMenu = &hidden("SettingMenu");
    menu->Scene = &world.createObject("Scene");
    auto& p1 = world.createObject("CamP1");
    p1.transform().setPosition({0, 2, -6});
    auto& p2 = world.createObject("CamP2");
    p2.transform().setPosition({-1, 1.5f, -3});
    menu->CamP1 = &p1.transform();
    menu->CamP2 = &p2.transform();
    menu->FacePanel = &panel("Face", 3);
    menu->JacketPanel = &panel("Jackets", 4);
    menu->PantPanel = &panel("Pants", 3);
    menu->HairPanel = &panel("Hair", 2);
    menu->HatPanel = &panel("Hats", 2);
    menu->ShoesPanel = &panel("Shoes", 3);
    menu->CoinText = &text("CoinText");
    menu->LevelText = &text("LevelText");
    menu->RankIcon = &world.createObject("RankIcon").addComponent<Image>();
    // Eleven icons, rank0 to rank10, so rank 10 is the last one with an icon of its own.
    for (int i = 0; i <= 10; ++i)
      menu->LevelSprite.push_back("rank" + std::to_string(i));
    // The effects slider gets a row to itself because the first tick hides the slider's parent,
    // and the test looks for exactly this row.
    auto& sfxRow = world.createObject("SfxRow");
    menu->SFX = &slider("SFX", 1, &sfxRow.transform());
    menu->MUSIC = &slider("MUSIC");
    menu->CamH = &slider("CamH", 2);
    menu->CamV = &slider("CamV", 2);
    menu->AimH = &slider("AimH", 2);
    menu->AimV = &slider("AimV", 2);
    for (int i = 0; i < 3; ++i)
      menu->GFQ.emplace_back(&toggle("GFQ" + std::to_string(i)));
    for (int i = 0; i < 2; ++i)
      menu->ColorG.emplace_back(&toggle("CG" + std::to_string(i)));
    menu->LoadingBar = &slider("LoadingBar");
    // NoCoin and the text share one object, so the active state of that object tells noticeShown()
    // whether the notice is up.
    auto& notice = hidden("NoEnough");
    notice.addComponent<NoCoin>();
    menu->noEnoughText = &notice.addComponent<Text>();
  }
  // Running the defaults in the constructor lets a test body override single keys before start().
  MainMenuTest() { firstRunDefaults(); }
  // Coins and rank go through the parameters: this overwrites both keys, so a "Coin" or "Rank"
  // stored earlier by the test is lost. The order matters too, since the one frame at the end is
  // the menu's first tick, which reads the store.
  void start(int coins = 0, int rank = 0) {
    store.setInt("Coin", coins);
    store.setInt("Rank", rank);
    build();
    frame();
  }
  bool noticeShown() const { return menu->noEnoughText->object().activeSelf(); }
};

TEST_F(MainMenuTest, FirstTickDressesTheCharacterAndShowsRankCoinsAndQuality) {
  store.setInt("Jacket", 2);  // item number 2: list entry 1
  // The hat's key is written in lower case, unlike "Jacket" and "Head". The fixture gives the
  // character no hats, so only the menu's number is checked for it.
  store.setInt("hat", 5);
  store.setInt("GQ", 0);
  // The engine starts at another level than the stored 0, so the final check can only pass if the
  // first tick applied the stored one.
  engine.render().setQualityLevel(2);
  start(340, 3);
  EXPECT_TRUE(log.contains("3"));
  EXPECT_TRUE(jackets[1]->activeSelf());
  EXPECT_FALSE(cloth->M_Body->activeSelf());
  EXPECT_EQ(menu->JACKET, 2);
  EXPECT_EQ(menu->HAT, 5);
  EXPECT_EQ(menu->HEAD, 0);
  // The label counts from 1 while the stored rank counts from 0, so rank 3 reads "4" but uses the
  // icon rank3.
  EXPECT_EQ(menu->LevelText->text, "4");
  EXPECT_EQ(menu->CoinText->text, "340");
  EXPECT_EQ(menu->RankIcon->sprite, "rank3");
  EXPECT_EQ(engine.render().qualityLevel(), 0);
  // the effects volume is not offered
  EXPECT_FALSE(world.find("/SfxRow"));
}

TEST_F(MainMenuTest, AStoredZeroLeavesTheDefaultBodyPart) {
  // No "Jacket" key is written at all. An absent number reads as 0, so this covers a new player as
  // well as a stored zero.
  start();
  for (SceneObject* j : jackets)
    EXPECT_FALSE(j->activeSelf());
  EXPECT_TRUE(cloth->M_Body->activeSelf());
}

class RankIconTest : public MainMenuTest,
                     public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// The icon index stops at the end of the list while the label goes on counting: rank 11 shows
// rank10 and reads "12".
TEST_P(RankIconTest, BeyondTheListTheLastIconShowsAndTheLabelShowsRankPlusOne) {
  const auto [rank, icon] = GetParam();
  start(0, rank);
  EXPECT_EQ(menu->RankIcon->sprite, icon);
  EXPECT_EQ(menu->LevelText->text, std::to_string(rank + 1));
}

// The values are both ends of the icon list, the first rank past it and one far past it.
INSTANTIATE_TEST_SUITE_P(Ranks, RankIconTest,
                         ::testing::Values(std::pair{0, "rank0"}, std::pair{10, "rank10"},
                                           std::pair{11, "rank10"}, std::pair{40, "rank10"}));

// One purse and whether it covers the price of 200 used by the test.
struct PaidCase {
  int coins;
  bool bought;
};

class PaidChoiceTest : public MainMenuTest, public ::testing::WithParamInterface<PaidCase> {};

// With 450 coins the purchase leaves 250. With 199 the balance, the pending jacket and the shown
// jacket all stay as they were, and the notice appears instead.
TEST_P(PaidChoiceTest, ExactlyTheirPriceBuysAnItemAndLessShowsTheNoticeForTwoSeconds) {
  const PaidCase c = GetParam();
  start(c.coins);
  menu->OnClickChangeSkin(1);
  menu->onChangeJacketByCoin(3);
  const int left = c.bought ? c.coins - 200 : c.coins;
  EXPECT_EQ(data->coin, left);
  EXPECT_EQ(store.getInt("Coin"), left);  // written at once
  EXPECT_EQ(menu->CoinText->text, std::to_string(left));
  EXPECT_EQ(menu->JACKET, c.bought ? 3 : 0);
  EXPECT_EQ(jackets[2]->activeSelf(), c.bought);
  EXPECT_EQ(noticeShown(), !c.bought);
  if (!c.bought) {
    // The two runs bracket the limit: the notice is still up after 1.9 s and gone after 2.1 s.
    runFor(1.9);
    EXPECT_TRUE(noticeShown());
    runFor(0.2);
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(menu->ClickedIndex, 0);  // nothing else changed
  }
  EXPECT_FALSE(store.hasKey("Jacket"));  // the outfit is saved only on leaving the wardrobe
}

INSTANTIATE_TEST_SUITE_P(Coins, PaidChoiceTest,
                         ::testing::Values(PaidCase{200, true}, PaidCase{199, false},
                                           PaidCase{0, false}, PaidCase{450, true}));

// Owning an item is not remembered, so choosing jacket 2 twice costs 200 each time and 500 falls
// to 100. The pants are then refused, which must leave both the coins and the pending slot
// untouched.
TEST_F(MainMenuTest, EveryPaidChoiceChargesAgain) {
  start(500);
  menu->onChangeJacketByCoin(2);
  menu->onChangeJacketByCoin(2);
  EXPECT_EQ(data->coin, 100);
  menu->OnChangePantByCoin(2);
  EXPECT_EQ(data->coin, 100);
  EXPECT_TRUE(noticeShown());
  EXPECT_EQ(menu->PANT, 0);
}

// Each handler overwrites ClickedIndex and FunctionClicked, so after three choices they describe
// the last one, the shoes: item 2 and function 4.
TEST_F(MainMenuTest, FreeChoicesSetThePendingSlotAndDressAtOnce) {
  start();
  menu->onChangeJacket(4);
  menu->onChangeHairOrHat(6);
  menu->onChangeSoes(2);
  EXPECT_EQ(menu->JACKET, 4);
  EXPECT_EQ(menu->HAT, 6);
  EXPECT_EQ(menu->SHOES, 2);
  EXPECT_EQ(menu->ClickedIndex, 2);
  EXPECT_EQ(menu->FunctionClicked, 4);
  EXPECT_TRUE(jackets[3]->activeSelf());
  // The choice lives in the menu's own slots for now; the loaded record keeps the old jacket until
  // the wardrobe is left.
  EXPECT_EQ(data->jacket, 0);
}

// OnClickChangeSkin(1) opens the wardrobe and OnClickChangeSkin(2) leaves it. Only the second call
// moves the pending slots into the record and the store.
TEST_F(MainMenuTest, LeavingTheWardrobeSavesThePendingOutfit) {
  start();
  menu->OnClickChangeSkin(1);
  menu->onChangeJacket(4);
  menu->onChangePant(2);
  menu->OnClickChangeSkin(2);
  EXPECT_EQ(data->jacket, 4);
  EXPECT_EQ(store.getInt("Jacket"), 4);
  EXPECT_EQ(store.getInt("Pant"), 2);
  EXPECT_EQ(store.getInt("Head"), 0);
}

// The mark follows what the character wears: a choice marks at once, a refused purchase marks
// nothing, and a reopened panel marks the pending choice.
TEST_F(MainMenuTest, TheMarkShowsWhatIsWorn) {
  store.setInt("Jacket", 2);
  start();
  // The coins are set on the record after start(), which has just stored 0. 200 pays for exactly
  // one jacket, so the second paid choice below has to be refused.
  data->coin = 200;
  menu->OnClickChangeSkin(1);
  EXPECT_TRUE(menu->FacePanel->activeSelf());
  EXPECT_FALSE(menu->JacketPanel->activeSelf());
  // The wardrobe opens on the face panel, so the test swaps the panels itself before it tells the
  // menu to prepare the jackets.
  menu->FacePanel->setActive(false);
  menu->JacketPanel->setActive(true);
  menu->OnJacket();
  // Unlocking and marking wait a fifth of a second, so the checks run just after that delay.
  runFor(0.25);
  EXPECT_TRUE(item(menu->JacketPanel, 2).isOn());
  for (ItemID* i : menu->JacketPanel->getComponentsInChildren<ItemID>()) {
    EXPECT_TRUE(i->Unlocked) << i->ID;
    EXPECT_TRUE(i->t->interactable) << i->ID;
  }
  // Collecting every marked item, not just testing one, also shows that the previous mark went
  // off.
  auto marked = [&] {
    std::vector<int> on;
    for (ItemID* i : menu->JacketPanel->getComponentsInChildren<ItemID>())
      if (i->isOn()) on.push_back(i->ID);
    return on;
  };
  menu->onChangeJacketByCoin(3);
  EXPECT_EQ(marked(), std::vector<int>{3}) << "bought";
  menu->onChangeJacketByCoin(1);
  EXPECT_EQ(marked(), std::vector<int>{3}) << "refused: no coins left";
  EXPECT_EQ(menu->JACKET, 3);
  // The store still holds jacket 2 at this point, since the wardrobe was never left. A mark on 3
  // after reopening therefore comes from the pending slot and not from the saved outfit.
  menu->JacketPanel->setActive(false);
  menu->JacketPanel->setActive(true);
  menu->OnJacket();
  runFor(0.25);
  EXPECT_EQ(marked(), std::vector<int>{3}) << "reopened: the pending choice, worn";
  menu->onChangeJacket(4);
  EXPECT_EQ(marked(), std::vector<int>{4}) << "free";
}

// The stored head 3 must be marked only together with the unlocking, not as soon as the panel
// opens.
TEST_F(MainMenuTest, ItemsUnlockAndSelectOnlyAfterAFifthOfASecond) {
  store.setInt("Head", 3);
  start();
  menu->OnClickChangeSkin(1);
  frames(6);  // 0.1 s
  EXPECT_FALSE(item(menu->FacePanel, 3).Unlocked);
  EXPECT_FALSE(item(menu->FacePanel, 3).isOn());
  // Thirteen frames in all are about 0.217 s, just past the 0.2 s delay, while the six above were
  // well before it.
  frames(7);
  EXPECT_TRUE(item(menu->FacePanel, 3).Unlocked);
  EXPECT_TRUE(item(menu->FacePanel, 3).isOn());
  EXPECT_FALSE(item(menu->FacePanel, 1).isOn());
}

TEST_F(MainMenuTest, TheCameraEasesToTheDressingViewAndLandsAfterFiveSeconds) {
  start();
  menu->OnClickChangeSkin(1);
  frame();
  // the first frame blends with CamInp 0: the camera has not moved yet
  EXPECT_EQ(cam->position(), (Vec3{0, 2, -6}));
  // After one second of five the camera has to be strictly between the two views, which rules out
  // both a jump and a stand-still.
  runFor(1);
  const Vec3 mid = cam->position();
  EXPECT_LT(mid.x, 0);
  EXPECT_GT(mid.x, -1);
  runFor(4.1);
  // The comparison is exact: the move must end on the target itself and not merely close to it.
  EXPECT_EQ(cam->position(), (Vec3{-1, 1.5f, -3}));
  // The way back takes the same five seconds and starts from the dressing view.
  menu->OnClickChangeSkin(2);
  runFor(5.1);
  EXPECT_EQ(cam->position(), (Vec3{0, 2, -6}));
}

TEST_F(MainMenuTest, TheRewardButtonPaysFiftyCoinsBeforeAskingForTheVideo) {
  start(30);
  // Lines logged by the first tick are dropped, so the indexes below count from the button press.
  log.clear();
  menu->AddCoins();
  EXPECT_EQ(data->coin, 80);
  EXPECT_EQ(store.getInt("Coin"), 80);
  EXPECT_EQ(menu->CoinText->text, "80");
  // ASSERT stops the test here when the log is too short, because the next lines index into it.
  ASSERT_GE(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "点击按钮");
  EXPECT_EQ(log.lines()[1].text, "android host: ShowAD_JL");  // after the coins were paid
  EXPECT_EQ(hostCalls("ShowAD_JL"), 1);
}

// Rank 9 is the highest rank with a fixed level, 9 + 1 = 10. The bar needs one second before the
// switch, and 1.2 s leaves a little room.
TEST_F(MainMenuTest, RankNineStartsTheLastLevel) {
  start(0, 9);
  menu->StartGame();
  EXPECT_EQ(audio.plays().size(), 1u);  // the click
  runFor(1.2);
  EXPECT_EQ(activeScene(), "10");
}

// Up to rank 9 the level is rank + 1, so rank -1 gives 0 and rank 9 gives 10. Above that the
// result comes from the generator.
TEST(LevelForRank, FromRankTenARandomOneOfTheLastSixLevels) {
  Rng random;
  for (int rank = -1; rank <= 9; ++rank)
    EXPECT_EQ(levelForRank(rank, random), rank + 1);
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    random.seed(seed);
    // The ranks run from 10 to 16 along with the seeds, so the range is shown not to depend on how
    // high the rank is.
    const int level = levelForRank(10 + static_cast<int>(seed % 7), random);
    EXPECT_GE(level, 5) << "seed " << seed;
    EXPECT_LE(level, 10) << "seed " << seed;
    seen.insert(level);
  }
  EXPECT_EQ(seen.size(), 6u);  // every one of them turns up
}

// The expected level is drawn first from the engine's generator, which is then seeded again so the
// menu repeats the same draw. The upper bound 11 is exclusive, giving 5 to 10. Any other draw from
// that generator during start() or the loading would shift the sequence and break the match.
class HighRankTest : public MainMenuTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(HighRankTest, LoadsTheLevelTheSharedGeneratorDraws) {
  engine.random().seed(GetParam());
  const int want = engine.random().range(5, 11);
  engine.random().seed(GetParam());
  start(0, 12);
  menu->StartGame();
  runFor(1.2);
  EXPECT_EQ(activeScene(), std::to_string(want));
}

INSTANTIATE_TEST_SUITE_P(Seeds, HighRankTest, ::testing::Values(3u, 17u, 42u, 99u));

TEST_F(MainMenuTest, TheBarFillsOverOneSecondAndTheSwitchWaitsForIt) {
  start(0, 2);
  menu->StartGame();
  float last = -1;
  // 59 frames are one short of a full second, so the bar must be nearly but not quite full when
  // the loop ends.
  for (int i = 0; i < 59; ++i) {
    frame();
    // ASSERT ends the test on an early switch, because the slider read next belongs to the menu's
    // scene.
    ASSERT_EQ(activeScene(), "Untitled") << "frame " << i;
    EXPECT_GE(menu->LoadingBar->value(), last);
    last = menu->LoadingBar->value();
  }
  EXPECT_GT(last, 0.9f);
  EXPECT_LT(last, 1.0f);
  runFor(0.1);
  EXPECT_EQ(activeScene(), "3");
}

TEST_F(MainMenuTest, ALevelThatCannotLoadLeavesTheMenuAsItIs) {
  start(0, -3);  // index -2 is in no build list
  // The failure only appears in the log. After 1.5 s, well past the bar's second, the menu must
  // still be there and active.
  menu->StartGame();
  runFor(1.5);
  EXPECT_EQ(activeScene(), "Untitled");
  EXPECT_TRUE(log.contains("scene index -2 is not in the build list"));
  EXPECT_TRUE(menu->object().activeSelf());
}

// The pending jacket 4 is dropped, because starting a match does not pass through
// OnClickChangeSkin(2), the step that saves. Rank 0 leads to level "1".
TEST_F(MainMenuTest, AMatchStartedInsideTheWardrobeUsesTheStoredOutfit) {
  store.setInt("Jacket", 1);
  start();
  menu->OnClickChangeSkin(1);
  menu->onChangeJacket(4);
  menu->StartGame();
  runFor(1.2);
  EXPECT_EQ(activeScene(), "1");
  EXPECT_EQ(store.getInt("Jacket"), 1);
}

}  // namespace
}  // namespace zf::test
