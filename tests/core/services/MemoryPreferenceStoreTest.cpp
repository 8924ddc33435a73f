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

}  // namespace
}  // namespace zf
