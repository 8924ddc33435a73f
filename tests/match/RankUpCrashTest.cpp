// A rank-up changes coins and rank. A child process pays the coins on the real store and is
// killed at its 1st, 2nd, ... sync, until a run gets through: the file must then hold the state
// before the payment or after it, never coins reset with the old rank.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "match/GameController.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "record/SavePlayerData.h"
#include "support/KillAtSync.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

using CoinsAndRank = std::pair<int, int>;

CoinsAndRank stored(const std::string& dir) {
  auto store = SqlitePreferenceStore::open(dir);
  return {store->getInt("Coin", -1), store->getInt("Rank", -1)};
}

class RankUpCrashTest : public test::TestWorld {
 protected:
  // The child's side: never returns.
  [[noreturn]] void payInChild(int killAtSync) {
    prefs_test::kill_at_sync::install();
    auto store = SqlitePreferenceStore::open(dir.str());
    if (!store || !store->persistent()) _exit(11);
    engine.setPrefs(*store);
    world.createObject("PlayerData").addComponent<SavePlayerData>();
    auto& gc = world.createObject("GameController").addComponent<GameController>();
    frame();
    prefs_test::kill_at_sync::arm(killAtSync);
    gc.addCoin(20);
    _exit(prefs_test::kill_at_sync::syncsSeen() > 0 ? 0 : 12);
  }

  // Returns whether the child was killed (false: it finished the payment).
  bool run(int killAtSync) {
    const pid_t pid = fork();
    if (pid == 0) payInChild(killAtSync);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return false;
  }

  test::TempDir dir;
};

TEST_F(RankUpCrashTest, AKillAtAnySyncKeepsTheStateBeforeOrAfter) {
  const CoinsAndRank before{90, 0}, after{0, 1};
  int kills = 0;
  for (int n = 1; n < 100; ++n) {
    SCOPED_TRACE("killed at sync " + std::to_string(n));
    {
      auto store = SqlitePreferenceStore::open(dir.str());
      store->setInt("InitValues", 1);
      store->setInt("Coin", before.first);
      store->setInt("Rank", before.second);
      ASSERT_TRUE(store->save());
    }
    const bool killed = run(n);
    const CoinsAndRank got = stored(dir.str());
    EXPECT_TRUE(got == before || got == after) << "coins " << got.first << ", rank " << got.second;
    if (!killed) {
      EXPECT_EQ(got, after);
      break;
    }
    ++kills;
  }
  // A commit syncs the journal and the file: fewer kills would mean the payment never synced.
  EXPECT_GE(kills, 2);
}

}  // namespace
}  // namespace zf
