/*
 * Runs the match controller in a small level built by hand and checks what it shows, saves and
 * plays. Preferences are written first, then build() creates the saved data, player, enemies,
 * labels, panels and sounds, and the first frame lets the controller take them in. After that the
 * tests change health or pay coins and step frames, with delayed panels and sounds checked by
 * counting frames at 60 per second.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "ai/AIController.h"
#include "core/services/MemoryPreferenceStore.h"
#include "health/PlayerHealthManager.h"
#include "match/GameController.h"
#include "platform/headless/RecordingAudio.h"
#include "player/ClothManager.h"
#include "record/SavePlayerData.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

TEST(RankTable, CoinsNeededByRank) {
  // The steps do not rise evenly: rank 7 needs 450 but ranks 8 and 9 need 400 again. Ranks below 0
  // use the first value, and from 10 on it stays at 500.
  const std::pair<int, int> table[] = {{-1, 100}, {0, 100},  {1, 150}, {2, 200}, {3, 250},
                                       {4, 300},  {5, 380},  {6, 400}, {7, 450}, {8, 400},
                                       {9, 400},  {10, 500}, {25, 500}};
  for (auto [rank, coins] : table)
    EXPECT_EQ(coinsForNextRank(rank), coins) << "rank " << rank;
}

class GameControllerTest : public test::TestWorld {
 protected:
  MemoryPreferenceStore& store = headless.prefs;
  RecordingAudio& audio = headless.audio;
  GameController* gc = nullptr;
  SavePlayerData* data = nullptr;
  PlayerHealthManager* health = nullptr;
  SceneObject* group = nullptr;

  Text& text(const char* name) { return world.createObject(name).addComponent<Text>(); }
  SceneObject& panel(const char* name) {
    auto& o = world.createObject(name);
    o.setActive(false);
    return o;
  }
  // Needs the group to exist, because enemies are found as its children. Health is set directly
  // after creation, ahead of the next tick.
  AIController& addEnemy(Vec3 at, float hp = 100) {
    auto& e = world.createObject("Enemy", &group->transform());
    e.transform().setPosition(at);
    auto& ai = e.addComponent<AIController>();
    ai.HEALTH = hp;
    return ai;
  }
  // Builds the level; `enemies` positions get enemies before the first tick.
  void build(std::vector<Vec3> enemies, bool arrow = true) {
    data = &world.createObject("PlayerData").addComponent<SavePlayerData>();
    auto& player = world.createObject("Player");
    health = &player.addComponent<PlayerHealthManager>();
    player.addComponent<ClothManager>();
    group = &world.createObject("Enemies");
    for (Vec3 p : enemies)
      addEnemy(p);
    auto& music = world.createObject("Musics");
    music.addComponent<AudioSource>();
    auto& o = world.createObject("GameController");
    o.addComponent<AudioSource>();
    // The controller is created last and its fields are filled in by hand before a frame has run,
    // so its first tick already finds the labels, panels and clips.
    gc = &o.addComponent<GameController>();
    gc->EnemysGroup = group;
    gc->EnemyCounter = &text("EnemyCounter");
    gc->coin = &text("CoinText");
    gc->level = &text("LevelText");
    gc->levelUPGUI = &panel("LevelUp");
    gc->levelFinished = &panel("Won");
    gc->levelLose = &panel("Lost");
    if (arrow) gc->Arrow = &world.createObject("Arrow").transform();
    // Each clip is 2205 samples at 22050 per second, a tenth of a second, under its own name so
    // that the recorded plays can be told apart.
    for (const char* clip : {"smile", "levelup", "finish", "lose"})
      engine.assets().add<AudioClip>(
          clip, std::make_shared<AudioClip>(clip, 22050, std::vector<float>(2205, 0.1f)));
    gc->smile = Asset<AudioClip>("smile", engine.assets());
    gc->LevelUpAudo = Asset<AudioClip>("levelup", engine.assets());
    gc->LevelFinish = Asset<AudioClip>("finish", engine.assets());
    gc->LoseClip = Asset<AudioClip>("lose", engine.assets());
  }
};

TEST_F(GameControllerTest, FirstTickShowsRankAndProgress) {
  store.setInt("Rank", 2);
  store.setInt("Coin", 40);
  store.setInt("InitValues", 1);
  build({{10, 0, 0}});
  frame();
  // Ranks are stored from 0 and shown from 1, so a stored 2 reads "3". The 200 is what rank 2
  // needs for the next.
  EXPECT_EQ(gc->level->text, "3");
  EXPECT_EQ(gc->coin->text, "40 / 200");
  EXPECT_EQ(gc->EnemyCounter->text, "1");
  EXPECT_TRUE(gc->ArrowEnable);
}

struct CoinCase {
  int coins, reward, rank, wantRank, wantCoins;
  const char* text;
};
// Names ctest can show: "coins_90_reward_15_rank_0", a minus as "m".
std::string caseName(const ::testing::TestParamInfo<CoinCase>& info) {
  // GoogleTest accepts only letters, digits and underscores in these names, hence the "m". The
  // value is widened before the minus is applied, since -INT_MIN does not fit in an int.
  auto n = [](int v) {
    return v < 0 ? "m" + std::to_string(-static_cast<long long>(v)) : std::to_string(v);
  };
  const CoinCase& c = info.param;
  return "coins_" + n(c.coins) + "_reward_" + n(c.reward) + "_rank_" + n(c.rank);
}
void PrintTo(const CoinCase& c, std::ostream* os) {
  *os << c.coins << " coins, reward " << c.reward << ", rank " << c.rank;
}

class CoinTest : public GameControllerTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinTest, CoinsTurnIntoOneRankAndTheRestIsLost) {
  const CoinCase c = GetParam();
  // Coins and rank have to be in the store before build() and the first frame, where the saved
  // data picks them up.
  store.setInt("Coin", c.coins);
  store.setInt("Rank", c.rank);
  build({{5, 0, 0}});
  frame();
  gc->addCoin(c.reward);
  EXPECT_EQ(data->rank, c.wantRank);
  EXPECT_EQ(data->coin, c.wantCoins);
  EXPECT_EQ(store.getInt("Coin"), c.wantCoins);
  EXPECT_EQ(store.getInt("Rank"), c.wantRank);
  EXPECT_EQ(gc->coin->text, c.text);
  // Without a change of rank there is no banner to wait for; the rest of the test is for cases
  // that rank up.
  if (c.wantRank == c.rank) return;
  EXPECT_EQ(gc->level->text, std::to_string(c.wantRank + 1));
  // 61 frames is just over the 1 s delay, and the 300 that follow pass the 5 s of showing.
  frames(61);  // the rank-up banner after 1 s, for 5 s
  EXPECT_TRUE(gc->levelUPGUI->activeSelf());
  EXPECT_EQ(audio.playsOf("levelup").size(), 1u);
  frames(300);
  EXPECT_FALSE(gc->levelUPGUI->activeSelf());
}

// 1000 + 15 coins would pay for several ranks but buy one and leave 0. 440 + 10 makes exactly the
// 450 of rank 7, so reaching the amount is enough. 10 + 15 stays short of 250 and is kept as 25.
INSTANTIATE_TEST_SUITE_P(Rewards, CoinTest,
                         ::testing::Values(CoinCase{90, 15, 0, 1, 0, "0 / 150"},
                                           CoinCase{1000, 15, 0, 1, 0, "0 / 150"},
                                           CoinCase{10, 15, 3, 3, 25, "25 / 250"},
                                           CoinCase{440, 10, 7, 8, 0, "0 / 400"}),
                         caseName);
// A negative payment is refused; a sum beyond the largest int saturates instead of wrapping
// below zero (which would save negative coins and skip the rank).
INSTANTIATE_TEST_SUITE_P(Extremes, CoinTest,
                         ::testing::Values(CoinCase{10, -5, 0, 0, 10, "10 / 100"},
                                           CoinCase{0, INT_MIN, 2, 2, 0, "0 / 200"},
                                           CoinCase{INT_MAX, INT_MAX, 3, 4, 0, "0 / 300"}),
                         caseName);

TEST_F(GameControllerTest, NoActiveEnemiesIsAWinOnTheFirstTick) {
  build({});
  frame();
  EXPECT_FALSE(gc->enemyAlive);
  EXPECT_TRUE(log.contains("No Enimy"));
  EXPECT_EQ(gc->EnemyCounter->text, "0");
  // With the first tick, 239 frames have run, one short of 4 s, so the panel is still hidden; the
  // next three take it past.
  frames(238);
  EXPECT_FALSE(gc->levelFinished->activeSelf());
  frames(3);  // 4 s after the tick
  EXPECT_TRUE(gc->levelFinished->activeSelf());
}

TEST_F(GameControllerTest, ZeroHealthCountsAliveButIsNeverTheArrowTarget) {
  build({{100, 0, 0}, {5, 0, 0}});
  // The list is emptied before the first tick and read by index right after it, so the tick itself
  // must fill it from the group.
  gc->enemy.clear();
  frame();
  AIController& near = *gc->enemy[1];
  near.HEALTH = 0;
  const Vec3 before = gc->Arrow->position();
  frame();
  EXPECT_EQ(gc->EnemyCounter->text, "2");
  EXPECT_TRUE(gc->enemyAlive);
  // Steered 2 % toward the far enemy (x = 100), not the near one.
  EXPECT_NEAR(gc->Arrow->position().x, before.x + (100 - before.x) * 0.02f, 1e-4f);
}

TEST_F(GameControllerTest, ArrowMovesAFixedFractionPerTickAndBobs) {
  build({{50, 0, -50}});
  frame();
  const Vec3 a = gc->Arrow->position();
  // The phase is saved before the second tick because the height is computed from its value before
  // that tick advances it.
  const float tm = gc->tm;
  frame();
  const Vec3 b = gc->Arrow->position();
  // Each tick covers 2 % of what is left, so the distance shrinks to 0.98 of itself. The height
  // aims at 15 plus or minus 6, and the phase grows by 2 per second.
  EXPECT_NEAR(b.x, a.x + (50 - a.x) * 0.02f, 1e-4f);
  EXPECT_NEAR(b.y, a.y + (15 + 6 * std::sin(tm) - a.y) * 0.02f, 1e-4f);
  EXPECT_NEAR(b.z, a.z + (-50 - a.z) * 0.02f, 1e-4f);
  EXPECT_NEAR(gc->tm, tm + 2.0f / 60.0f, 1e-5f);
}

TEST_F(GameControllerTest, DestroyedEnemyShowsTenForOneTick) {
  build({{5, 0, 0}, {6, 0, 0}});
  frame();
  world.destroy(gc->enemy[0]->object());
  frame();  // freed at the end of this frame
  // The counter needs a frame of its own after the object is freed: this tick meets the dead entry
  // and shows 10, and the one after it counts the enemies again and shows 1.
  frame();
  EXPECT_EQ(gc->EnemyCounter->text, "10");
  EXPECT_TRUE(gc->enemyAlive);
  frame();
  EXPECT_EQ(gc->EnemyCounter->text, "1");
}

TEST_F(GameControllerTest, LossOnlyBelowZeroAndBothPanelsWhenBothEndTogether) {
  build({{5, 0, 0}});
  frame();
  // Zero is still alive for the player, just as for enemies; both count as dead from below zero.
  health->CurHealth = 0;
  frame();
  EXPECT_TRUE(gc->playerAlive);
  health->CurHealth = -1;
  // Both are put below zero before the same tick, so the win and the loss are started together and
  // neither may suppress the other.
  gc->enemy[0]->HEALTH = -1;
  frame();
  EXPECT_FALSE(gc->playerAlive);
  EXPECT_FALSE(gc->enemyAlive);
  frames(241);
  EXPECT_TRUE(gc->levelFinished->activeSelf());
  EXPECT_TRUE(gc->levelLose->activeSelf());
  EXPECT_EQ(audio.playsOf("finish").size(), 1u);
  EXPECT_EQ(audio.playsOf("lose").size(), 1u);  // on the "Musics" source
  // The last sound comes later than the panels: 241 + 121 frames is a little over 6 s after the
  // end of the match.
  frames(121);
  EXPECT_EQ(audio.playsOf("smile").size(), 1u);
}

TEST_F(GameControllerTest, MissingArrowSwitchesItOff) {
  build({{5, 0, 0}}, false);
  frame();
  // Without an arrow object the controller turns the feature off and goes on with the rest of its
  // tick, as the counter shows.
  EXPECT_FALSE(gc->ArrowEnable);
  EXPECT_EQ(gc->EnemyCounter->text, "1");
}

}  // namespace
}  // namespace zf
