// The match's statistics as the match controller, the player's health and the record report to
// them: what counts until the result, what counts after it, and the frame-time percentiles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "ai/AIController.h"
#include "core/services/MemoryPreferenceStore.h"
#include "health/PlayerHealthManager.h"
#include "match/GameController.h"
#include "player/ClothManager.h"
#include "record/SavePlayerData.h"
#include "stats/MatchStats.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class MatchStatsTest : public test::TestWorld {
 protected:
  MemoryPreferenceStore& store = headless.prefs;
  SavePlayerData* data = nullptr;
  PlayerHealthManager* health = nullptr;
  MatchStats* stats = nullptr;
  GameController* gc = nullptr;
  AIController* enemy = nullptr;
  SceneObject* player = nullptr;

  void build() {
    store.setInt("InitValues", 1);
    data = &world.createObject("PlayerData").addComponent<SavePlayerData>();
    player = &world.createObject("Player");
    health = &player->addComponent<PlayerHealthManager>();
    player->addComponent<ClothManager>();
    stats = &player->addComponent<MatchStats>();
    auto& group = world.createObject("Enemies");
    auto& e = world.createObject("Enemy", &group.transform());
    e.transform().setPosition({10, 0, 0});
    enemy = &e.addComponent<AIController>();
    gc = &world.createObject("GameController").addComponent<GameController>();
    gc->EnemysGroup = &group;
  }
};

TEST_F(MatchStatsTest, CoinsAreWhatTheRecordGainsAcrossARankUpAndAfterTheResult) {
  store.setInt("Coin", 90);
  build();
  frame();
  EXPECT_EQ(stats->rankBefore, 0);
  gc->addCoin(15);  // 105: rank 1 and the balance back to 0, which is no loss of earnings
  EXPECT_EQ(stats->coinsEarned, 15);
  enemy->HEALTH = -1;
  frame();
  ASSERT_EQ(stats->result, "win");
  gc->addCoin(15);  // an enemy pays 5 s after its death, so after the win too
  const auto r = stats->report();
  EXPECT_EQ(r["coinsEarned"], 30);
  EXPECT_EQ(r["rankBefore"], 0);
  EXPECT_EQ(r["rankAfter"], 1);
  EXPECT_EQ(r["result"], "win");
}

TEST_F(MatchStatsTest, CountingStopsAtTheResult) {
  build();
  frame();
  health->TakeDamage({0, 0, 0}, {0, 0, 0}, 30, nullptr);
  health->TakeDamageOne(5);
  stats->ShotFired();
  EXPECT_EQ(stats->report()["result"], "none");
  health->TakeDamageOne(20000);
  frames(3);
  ASSERT_EQ(stats->result, "loss");
  const float duration = stats->duration();
  EXPECT_NEAR(duration, kDt, 1e-6);  // seen by the controller in the next frame
  health->TakeDamageOne(7);          // the zone goes on hurting the dead
  stats->ShotFired();
  frames(60);
  const auto r = stats->report();
  EXPECT_EQ(r["damageTaken"]["enemies"], 30.0);
  EXPECT_EQ(r["damageTaken"]["zone"], 20005.0);
  EXPECT_EQ(r["shots"], 1);
  EXPECT_FLOAT_EQ(stats->duration(), duration);
}

TEST_F(MatchStatsTest, AWinAndALossInOneTickIsAWin) {
  build();
  frame();
  enemy->HEALTH = -1;
  health->CurHealth = -1;
  frame();
  EXPECT_FALSE(gc->enemyAlive);
  EXPECT_FALSE(gc->playerAlive);
  EXPECT_EQ(stats->result, "win");
}

TEST_F(MatchStatsTest, EndedIsRaisedOnceWhetherTheRunEndsOrTheMatchIsLeft) {
  build();
  int ended = 0;
  stats->ended.addListener([&] { ++ended; });
  frame();
  EXPECT_EQ(ended, 0);
  world.applicationQuit();
  EXPECT_EQ(ended, 1);
  world.destroy(*player);
  frame();
  EXPECT_EQ(ended, 1);
}

TEST(MatchStatsFrames, NearestRankPercentiles) {
  const struct {
    std::vector<double> samples;
    double p50, p99;
  } cases[] = {
      {{}, 0, 0},
      {{4}, 4, 4},
      {{3, 1, 2}, 2, 3},
      // 1..100: half are at most 50, 99 of them at most 99
      {[] {
         std::vector<double> v;
         for (int i = 100; i >= 1; --i)
           v.push_back(i);
         return v;
       }(),
       50, 99},
      // what no clock gives is left out
      {{1, std::numeric_limits<double>::quiet_NaN(), -5, 2, INFINITY}, 1, 2},
  };
  for (const auto& c : cases) {
    MatchStats s;
    for (double v : c.samples)
      s.addFrameTime(v);
    EXPECT_EQ(s.frameMs(0.5), c.p50) << c.samples.size() << " samples";
    EXPECT_EQ(s.frameMs(0.99), c.p99) << c.samples.size() << " samples";
  }
}

}  // namespace
}  // namespace zf
