// The process-wide store game code reaches through prefs().
#include <gtest/gtest.h>

#include "core/services/MemoryPreferenceStore.h"
#include "core/services/PreferenceStore.h"

namespace zf {
namespace {

// The installed store is process-wide and may live on a test's stack, so it is uninstalled after
// each test to keep a later one from reaching a dead object.
class CurrentStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { setPrefs(nullptr); }
};

TEST_F(CurrentStoreTest, WorksBeforeAnyStoreIsInstalled) {
  prefs().setInt("InitValues", 1);
  EXPECT_EQ(prefs().getInt("InitValues"), 1);
  EXPECT_TRUE(prefs().save());
  // Clears the default store, which outlives this test, so that InitValues does not leak into
  // others.
  prefs().deleteAll();
}

TEST_F(CurrentStoreTest, InstalledStoreIsUsedUntilRemoved) {
  MemoryPreferenceStore installed;
  setPrefs(&installed);
  EXPECT_EQ(&prefs(), &installed);
  prefs().setInt("Coin", 5);
  prefs().save();
  EXPECT_EQ(installed.getInt("Coin"), 5);
  EXPECT_EQ(installed.saveCount(), 1);

  setPrefs(nullptr);
  EXPECT_NE(&prefs(), &installed);
  // Coin was written to the installed store alone, so the default one must not know it.
  EXPECT_FALSE(prefs().hasKey("Coin"));
}

TEST(MemoryPreferenceStore, CountsEverySave) {
  MemoryPreferenceStore store;
  EXPECT_EQ(store.saveCount(), 0);
  store.save();  // nothing changed, still a call the game made
  store.setFloat("SFX", 1.0f);
  store.save();
  EXPECT_EQ(store.saveCount(), 2);
}

}  // namespace
}  // namespace zf
