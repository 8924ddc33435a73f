/*
 * Runs the player's record against an in-memory store and checks which keys are read, written or
 * left alone. Some tests let a frame run the record's start-up step, others call load and the save
 * methods directly, so each path is seen by itself. InitValues decides whether the start-up step
 * writes the default settings.
 */
#include <gtest/gtest.h>

#include "core/services/MemoryPreferenceStore.h"
#include "record/SavePlayerData.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

class SavePlayerDataTest : public test::TestWorld {
 protected:
  MemoryPreferenceStore& store = headless.prefs;
  // A second call adds another record over the same store, which plays the part of the next
  // launch.
  SavePlayerData& start() {
    auto& d = world.createObject("PlayerData").addComponent<SavePlayerData>();
    frame();
    return d;
  }
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& e : store.entries())
      out.push_back(e.key);
    return out;
  }
};

TEST_F(SavePlayerDataTest, FreshInstallWritesTheSettingsOnly) {
  start();
  // The expected lists follow the order of the store's entries, capitals before small letters, so
  // hat comes last in the list further down.
  EXPECT_EQ(keys(), (std::vector<std::string>{"AimSX", "AimSY", "CG", "CamSX", "CamSY", "GQ",
                                              "InitValues", "MUSIC", "SFX"}));
  EXPECT_EQ(store.getInt("InitValues"), 1);
  EXPECT_EQ(store.getInt("GQ"), 2);
  EXPECT_EQ(store.getInt("CG"), 1);
  EXPECT_FLOAT_EQ(store.getFloat("CamSX"), 0.6f);
  EXPECT_FLOAT_EQ(store.getFloat("AimSY"), 0.5f);
  EXPECT_FLOAT_EQ(store.getFloat("SFX"), 1.0f);
  EXPECT_FALSE(store.hasKey("Coin"));
  EXPECT_FALSE(store.hasKey("Rank"));
  EXPECT_GE(store.saveCount(), 1);
}

TEST_F(SavePlayerDataTest, SecondStartLeavesSettingsAloneEvenWhenOneWasRemoved) {
  start();
  store.deleteKey("CamSX");
  store.setFloat("MUSIC", 0.25f);
  auto& d = start();
  EXPECT_FALSE(store.hasKey("CamSX"));
  EXPECT_FLOAT_EQ(store.getFloat("MUSIC"), 0.25f);
  d.load();
  // InitValues is still 1, so the default 0.6 is not written again and the missing key loads as 0.
  EXPECT_FLOAT_EQ(d.CamSX, 0.0f);
  EXPECT_EQ(d.Startup, 1);
}

TEST_F(SavePlayerDataTest, LoadReadsTheKeysAsSpelled) {
  store.setInt("Hat", 4);  // never read
  store.setInt("hat", 2);
  store.setInt("Head", 3);
  store.setInt("Coin", 90);
  store.setInt("Rank", 5);
  store.setFloat("GQ", 1.5f);  // wrong type reads as 0
  auto& d = world.createObject("PlayerData").addComponent<SavePlayerData>();
  // No frame has run yet, so nothing is loaded until the explicit call.
  EXPECT_FALSE(d.isLoaded());
  d.load();
  EXPECT_TRUE(d.isLoaded());
  EXPECT_EQ(d.hat, 2);
  EXPECT_EQ(d.head, 3);
  EXPECT_EQ(d.coin, 90);
  EXPECT_EQ(d.rank, 5);
  // The float 1.5 is not truncated to 1: a key of the wrong type counts as 0.
  EXPECT_EQ(d.GraphicsQuility, 0);
  EXPECT_EQ(d.Startup, 0);
}

TEST_F(SavePlayerDataTest, SavesWriteOnlyTheirKeys) {
  auto& d = world.createObject("PlayerData").addComponent<SavePlayerData>();
  d.coin = 15;
  d.SaveCoin();
  EXPECT_EQ(keys(), (std::vector<std::string>{"Coin"}));
  d.rank = 2;
  d.SaveRank();
  d.jacket = 3;
  d.hat = 1;
  d.save();
  EXPECT_EQ(keys(),
            (std::vector<std::string>{"Coin", "Head", "Jacket", "Pant", "Rank", "Shoes", "hat"}));
  EXPECT_EQ(store.getInt("hat"), 1);
  // SaveCoin, SaveRank and save each flush the store once.
  EXPECT_EQ(store.saveCount(), 3);
}

TEST_F(SavePlayerDataTest, ClearedStoreRunsTheFirstRunStepAgain) {
  start();
  // This removes InitValues too, so the next start counts as a first run.
  store.deleteAll();
  start();
  EXPECT_EQ(store.getInt("InitValues"), 1);
  EXPECT_EQ(store.getInt("GQ"), 2);
}

}  // namespace
}  // namespace zf
