// The in-memory store tests and tools use (the engine's store until one is installed).
#include <gtest/gtest.h>

#include "core/services/MemoryPreferenceStore.h"

namespace zf {
namespace {

TEST(MemoryPreferenceStore, CountsEverySave) {
  MemoryPreferenceStore store;
  EXPECT_EQ(store.saveCount(), 0);
  store.save();  // nothing changed, still a call the game made
  store.setFloat("SFX", 1.0f);
  store.save();
  EXPECT_EQ(store.saveCount(), 2);
}

// Saves inside batches, nested too, become one commit at the end of the outermost; a batch in
// which nothing asked for a save commits nothing.
TEST(PreferenceStoreBatch, SavesInsideBecomeOneCommitAtTheOutermostEnd) {
  MemoryPreferenceStore store;
  {
    auto outer = store.batch();
    store.setInt("Coin", 110);
    EXPECT_TRUE(store.save());
    {
      auto inner = store.batch();
      store.setInt("Coin", 0);
      store.setInt("Rank", 1);
      EXPECT_TRUE(store.save());
    }
    EXPECT_EQ(store.saveCount(), 0);
  }
  EXPECT_EQ(store.saveCount(), 1);
  { auto idle = store.batch(); }
  EXPECT_EQ(store.saveCount(), 1);
  store.save();
  EXPECT_EQ(store.saveCount(), 2);
}

}  // namespace
}  // namespace zf
