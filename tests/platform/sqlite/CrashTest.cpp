// A child process saves state A, then starts saving state B and is killed with SIGKILL at points
// from "before the second save" through "inside its transaction" to "after it". Reopening must
// give exactly A or exactly B, and never a file the store would refuse.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "PrefsPrinter.h"
#include "core/services/MemoryPreferenceStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace zf {
namespace {

namespace fs = std::filesystem;
using Entry = PreferenceStore::Entry;

// Enough rows that the second save lasts a few milliseconds, so kills land inside it.
constexpr int kKeys = 3000;

std::string key(int i) {
  return "k" + std::to_string(i);
}

void applyA(PreferenceStore& s) {
  for (int i = 0; i < kKeys; ++i)
    s.setInt(key(i), i);
  s.setString("gone", "only in A");
  s.setFloat("SFX", 0.25f);
}

// Changes every row of A, deletes one, adds one and changes a type.
void applyB(PreferenceStore& s) {
  for (int i = 0; i < kKeys; ++i)
    s.setInt(key(i), i + 1000000);
  s.deleteKey("gone");
  s.setString("new", std::string(100, 'b'));
  s.setString("SFX", "now a string");
}

struct States {
  std::vector<Entry> a, b;
};

States expectedStates() {
  MemoryPreferenceStore m;
  applyA(m);
  States s;
  s.a = m.entries();
  applyB(m);
  s.b = m.entries();
  return s;
}

enum class KillAt { BeforeSecondSave, InsideSecondSave, AfterSecondSave };

struct KillPoint {
  KillAt at;
  std::chrono::microseconds delay{0};  // after the journal appears, for InsideSecondSave
};

// The child's side: never returns. Progress goes to `out` as one byte per step.
[[noreturn]] void runChild(const std::string& dir, int out) {
  auto say = [out](char c) {
    if (write(out, &c, 1) != 1) _exit(10);
  };
  auto store = SqlitePreferenceStore::open(dir);
  if (!store || !store->persistent()) _exit(11);
  applyA(*store);
  if (!store->save()) _exit(12);
  say('A');
  applyB(*store);
  say('B');
  if (!store->save()) _exit(13);
  say('C');
  for (;;)
    pause();
}

bool readByte(int fd, char want) {
  char c = 0;
  return read(fd, &c, 1) == 1 && c == want;
}

bool byteWaiting(int fd) {
  pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
  return poll(&p, 1, 0) == 1;
}

// Runs one child, kills it at `point`; returns whether a hot journal was left behind.
bool crashOnce(const test::TempDir& dir, KillPoint point) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe";
    return false;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    runChild(dir.str(), fds[1]);
  }
  close(fds[1]);
  const int in = fds[0];
  EXPECT_GT(pid, 0);

  const fs::path journal = dir / "prefs.db-journal";
  EXPECT_TRUE(readByte(in, 'A'));
  EXPECT_TRUE(readByte(in, 'B'));
  switch (point.at) {
    case KillAt::BeforeSecondSave:
      break;
    case KillAt::InsideSecondSave: {
      while (!fs::exists(journal) && !byteWaiting(in)) {
      }
      const auto until = std::chrono::steady_clock::now() + point.delay;
      while (std::chrono::steady_clock::now() < until) {
      }
      break;
    }
    case KillAt::AfterSecondSave:
      EXPECT_TRUE(readByte(in, 'C'));
      break;
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(in);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "child ended on its own, status " << status;
  return fs::exists(journal);
}

TEST(PreferenceCrashTest, KilledSaveLeavesTheOldOrTheNewValues) {
  const States want = expectedStates();
  std::vector<KillPoint> points = {{KillAt::BeforeSecondSave}, {KillAt::AfterSecondSave}};
  for (int us : {0, 50, 200, 500, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 16000}) {
    points.push_back({KillAt::InsideSecondSave, std::chrono::microseconds(us)});
  }

  int hotJournals = 0;
  for (const KillPoint& point : points) {
    SCOPED_TRACE("kill " + std::to_string(static_cast<int>(point.at)) + " after " +
                 std::to_string(point.delay.count()) + " us");
    test::TempDir dir;
    const bool hotJournal = crashOnce(dir, point);
    hotJournals += hotJournal;

    test::LogCapture log;
    auto store = SqlitePreferenceStore::open(dir.str());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    ASSERT_TRUE(store->persistent());
    const std::vector<Entry> got = store->entries();
    const bool isA = got == want.a, isB = got == want.b;
    EXPECT_TRUE(isA || isB) << got.size() << " entries, a mix";
    // The journal is deleted at the commit: while it exists, the save had not happened.
    if (hotJournal) {
      EXPECT_TRUE(isA);
    }
    if (point.at == KillAt::AfterSecondSave) {
      EXPECT_TRUE(isB);
    }
    // A reopened store saves again.
    store->setInt("after", 1);
    EXPECT_TRUE(store->save());
  }
  // Without this the loop could pass while never killing a save halfway.
  EXPECT_GT(hotJournals, 0);
}

}  // namespace
}  // namespace zf
