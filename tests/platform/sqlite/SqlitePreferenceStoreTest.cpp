// The SQLite store's own behaviour: the file it writes, what it accepts from a file, and what
// happens when the file cannot be written or used.
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SqlShell.h"
#include "platform/sqlite/PrefsFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace zf {
namespace {

namespace fs = std::filesystem;
using Type = PreferenceStore::Type;

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePreferenceStore> open() { return SqlitePreferenceStore::open(dir.str()); }
  std::string dbPath() const { return (dir / "prefs.db").string(); }
  // Everything in the folder but prefs.db itself.
  std::vector<std::string> otherFiles() const {
    std::vector<std::string> out;
    for (const auto& f : fs::directory_iterator(dir.path())) {
      if (f.path().filename() != "prefs.db") out.push_back(f.path().filename().string());
    }
    return out;
  }

  test::TempDir dir;
  test::LogCapture log;
};

TEST_F(SqlitePreferenceStoreTest, WritesTheDocumentedTableInANewFolder) {
  const fs::path nested = dir / "data" / "zonefall";
  auto store = SqlitePreferenceStore::open(nested.string());
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->path(), (nested / "prefs.db").string());
  store->setInt("Coin", 250);
  store->setFloat("CamSX", 0.6f);
  store->setString("beforeTime", "1700000000000");
  ASSERT_TRUE(store->save());

  prefs_test::SqlShell shell(store->path());
  EXPECT_EQ(shell.query("SELECT sql FROM sqlite_master WHERE type = 'table'"),
            std::vector<std::string>{sqlite::kPrefsSchema});
  EXPECT_EQ(
      shell.query("SELECT key, type, typeof(value) FROM prefs ORDER BY key"),
      (std::vector<std::string>{"CamSX|float|real", "Coin|int|integer", "beforeTime|string|text"}));
  // A rollback journal, not WAL: bytes 18 and 19 of the header are 1 for rollback files, and no
  // journal is left once a save is done.
  std::ifstream file(store->path(), std::ios::binary);
  char header[20] = {};
  file.read(header, sizeof header);
  EXPECT_EQ(header[18], 1);
  EXPECT_EQ(header[19], 1);
  EXPECT_FALSE(fs::exists(nested / "prefs.db-journal"));
  EXPECT_FALSE(fs::exists(nested / "prefs.db-wal"));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(SqlitePreferenceStoreTest, UnsavedChangesDieWithTheStore) {
  auto store = open();
  store->setInt("Coin", 1);
  ASSERT_TRUE(store->save());
  store->setInt("Coin", 2);
  store->setInt("Rank", 3);
  store.reset();

  store = open();
  EXPECT_EQ(store->getInt("Coin"), 1);
  EXPECT_FALSE(store->hasKey("Rank"));
}

TEST_F(SqlitePreferenceStoreTest, AcceptsEveryValidStoredForm) {
  {
    prefs_test::SqlShell shell(dbPath());
    shell.exec(sqlite::kPrefsSchema);
    // Another tool may write a float as an integer or as a double that is not a float.
    shell.exec(
        "INSERT INTO prefs VALUES ('whole', 'float', 2), ('double', 'float', 0.6),"
        " ('low', 'int', -2147483648), ('high', 'int', 2147483647), ('empty', 'string', ''),"
        " ('inf', 'float', 9e999)");
  }
  auto store = open();
  ASSERT_TRUE(store->persistent());
  EXPECT_TRUE(log.errors().empty());
  EXPECT_TRUE(otherFiles().empty());
  EXPECT_EQ(store->getFloat("whole"), 2.0f);
  EXPECT_EQ(store->getFloat("double"), 0.6f);
  EXPECT_EQ(store->getInt("low"), -2147483647 - 1);
  EXPECT_EQ(store->getInt("high"), 2147483647);
  EXPECT_EQ(store->getString("empty", "?"), "");
  EXPECT_TRUE(std::isinf(store->getFloat("inf")));
  EXPECT_EQ(store->entries().size(), 6u);
}

TEST_F(SqlitePreferenceStoreTest, EmptyFileIsAFreshStore) {
  // What a crash between creating the file and creating the table leaves.
  std::ofstream(dbPath()).close();
  auto store = open();
  ASSERT_TRUE(store->persistent());
  EXPECT_TRUE(log.errors().empty());
  store->setInt("InitValues", 1);
  ASSERT_TRUE(store->save());
  EXPECT_EQ(open()->getInt("InitValues"), 1);
  EXPECT_TRUE(otherFiles().empty());
}

TEST_F(SqlitePreferenceStoreTest, FailedSaveLeavesTheFileAndRetriesLater) {
  auto store = open();
  store->setInt("Coin", 100);
  store->setInt("Rank", 1);
  ASSERT_TRUE(store->save());

  store->deleteAll();
  store->setInt("Coin", 300);
  store->setString("beforeTime", "9");
  {
    // Fail the write after the delete of deleteAll has already run inside the transaction.
    prefs_test::SqlShell shell(dbPath());
    shell.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  EXPECT_FALSE(store->save());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("prefs.db"), std::string::npos) << log.errors()[0];
  EXPECT_NE(log.errors()[0].find("refused"), std::string::npos) << log.errors()[0];

  prefs_test::SqlShell shell(dbPath());
  EXPECT_EQ(shell.query("SELECT key, value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"Coin|100", "Rank|1"}));
  // Memory keeps the new values.
  EXPECT_EQ(store->getInt("Coin"), 300);
  EXPECT_FALSE(store->hasKey("Rank"));

  shell.exec("DROP TRIGGER refuse");
  EXPECT_TRUE(store->save());
  EXPECT_EQ(shell.query("SELECT key, value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"Coin|300", "beforeTime|9"}));
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(SqlitePreferenceStoreTest, FolderThatCannotBeCreatedKeepsValuesInMemory) {
  std::ofstream(dir / "file").close();
  auto store = SqlitePreferenceStore::open((dir / "file" / "sub").string());
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(log.errors().size(), 1u);

  store->setInt("Coin", 5);
  EXPECT_EQ(store->getInt("Coin"), 5);
  EXPECT_FALSE(store->save());
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(SqlitePreferenceStoreTest, LockedFileIsLeftAlone) {
  {
    auto store = open();
    store->setInt("Coin", 7);
    ASSERT_TRUE(store->save());
  }
  {
    // Another copy of the game in the middle of a write.
    prefs_test::SqlShell other(dbPath());
    other.exec("BEGIN EXCLUSIVE");
    auto store = open();
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(store->savingProblem(), "the save file is in use by another program");
    other.exec("ROLLBACK");
    // The session read defaults, not the player's values: it never writes them over the file.
    store->setInt("Coin", 1);
    EXPECT_FALSE(store->save());
    EXPECT_FALSE(store->savingProblem().empty());
  }
  EXPECT_TRUE(otherFiles().empty());
  EXPECT_EQ(open()->getInt("Coin"), 7);
}

// Another program takes the file's lock after the store has opened. The save must fail at its
// start or its commit, write nothing, say so, and keep its changes for the next save.
struct LockCase {
  const char* name;
  const char* lock;      // what the other connection runs and holds
  const char* failedAt;  // the step of the save that meets it
};

void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveMeetsALockTest : public SqlitePreferenceStoreTest,
                           public ::testing::WithParamInterface<LockCase> {};

TEST_P(SaveMeetsALockTest, WritesNothingAndKeepsTheChangeForTheNextSave) {
  auto store = open();
  store->setInt("Coin", 5);
  ASSERT_TRUE(store->save());
  EXPECT_EQ(store->savingProblem(), "");

  prefs_test::SqlShell other(dbPath());
  other.exec(GetParam().lock);
  store->setInt("Coin", 7);
  store->setInt("Rank", 1);
  EXPECT_FALSE(store->save());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find(GetParam().failedAt), std::string::npos) << log.errors()[0];
  EXPECT_EQ(store->savingProblem(), "the save file is in use by another program");
  EXPECT_EQ(other.query("SELECT key, value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"Coin|5"}));
  other.exec("ROLLBACK");

  EXPECT_TRUE(store->save());
  EXPECT_EQ(store->savingProblem(), "");
  EXPECT_EQ(other.query("SELECT key, value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"Coin|7", "Rank|1"}));
  EXPECT_EQ(open()->getInt("Rank"), 1);
}

// A writer's lock must stop the save before its first write (a deferred BEGIN would only meet
// it at the first write); a reader's lets it write its journal but not commit.
INSTANTIATE_TEST_SUITE_P(Locks, SaveMeetsALockTest,
                         ::testing::Values(LockCase{"Writer", "BEGIN IMMEDIATE", "cannot begin"},
                                           LockCase{"Exclusive", "BEGIN EXCLUSIVE", "cannot begin"},
                                           LockCase{"Reader", "BEGIN; SELECT count(*) FROM prefs",
                                                    "cannot commit"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zf
