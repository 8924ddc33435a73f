// Files the store must not trust: each is moved aside with one error line, and the store starts
// with the rows that read well, or fresh, and keeps working. The cases with rows hold a good one
// too, which must be kept whatever else is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "SqlShell.h"
#include "platform/sqlite/PrefsFile.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

// Each entry of kCases builds a damaged prefs.db, and one parameterised test opens the store on it
// and checks what was moved aside, logged and kept. Some cases write plain bytes that are no
// database; others use SqlShell to make a sound SQLite file with the wrong tables or rows. The
// file's bytes are read before the store opens, because opening moves the file, and are compared
// with the moved copy afterwards. The store is then reopened to show that the kept rows are on
// disk and that no second error follows. A separate test damages the file twice in one folder.
std::string readBytes(const fs::path& path) {
  // A folder gives this fixed text, so for DirectoryWithJournal the comparison before and after
  // shows only that neither is a regular file.
  if (!fs::is_regular_file(path)) return "(not a file)";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The result is 400 lines of 23 bytes, 9200 in all. That is well past SQLite's 100-byte header, so
// the file is not refused merely for being short.
std::string garbage() {
  std::string out;
  for (int i = 0; i < 400; ++i)
    out += "this is not a database\n";
  return out;
}

// badRow is pasted into the VALUES list after the good row, so it must be one or more
// parenthesised rows separated by commas.
void ourTableWith(const fs::path& db, const std::string& badRow) {
  prefs_test::SqlShell shell(db.string());
  shell.exec(sqlite::kPrefsSchema);
  shell.exec("INSERT INTO prefs VALUES ('Coin', 'int', 5), " + badRow);
}

// Entries are filled by position, so the order of the fields matters: "false, true, {...}" in a
// case means no journal moved, Coin kept, then the names. make is a plain function pointer, so its
// lambdas cannot capture anything.
struct CorruptCase {
  const char* name;
  void (*make)(const fs::path& db);
  // SQLite itself discards a journal it cannot use once it can read the file; otherwise the
  // journal must travel with its file.
  bool journalMovedToo = false;
  // The good row ('Coin', 'int', 5) is kept: the file is sound and only something in it is not.
  bool keepsCoin = false;
  // What the one error line must name.
  std::vector<std::string> named = {};
};

const CorruptCase kCases[] = {
    {"GarbageBytes", [](const fs::path& db) { writeBytes(db, garbage()); }},
    {"GarbageWithJournal",
     [](const fs::path& db) {
       writeBytes(db, garbage());
       writeBytes(db.string() + "-journal", garbage());
     }},
    {"DirectoryWithJournal",
     [](const fs::path& db) {
       // SQLite cannot open a folder as a database, so it gets no chance to discard the journal,
       // and two names are expected aside.
       fs::create_directory(db);
       writeBytes(db.string() + "-journal", garbage());
     },
     true},
    {"WrongSchemaEmpty",
     [](const fs::path& db) {
       prefs_test::SqlShell(db.string()).exec("CREATE TABLE prefs(key TEXT, value TEXT)");
     }},
    {"OtherTableOnly",
     [](const fs::path& db) {
       prefs_test::SqlShell(db.string()).exec("CREATE TABLE settings(x)");
     }},
    {"ValueColumnWithAffinity",
     [](const fs::path& db) {
       // A TEXT column turns stored numbers into text, so an int row could not keep its type here.
       prefs_test::SqlShell(db.string())
           .exec(
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL)");
     }},
    {"TriggerOnTable",
     [](const fs::path& db) {
       prefs_test::SqlShell shell(db.string());
       shell.exec(sqlite::kPrefsSchema);
       // The columns are right, but a trigger would run SQL of its own on inserts into prefs, so
       // the table is still refused.
       shell.exec("CREATE TRIGGER t AFTER INSERT ON prefs BEGIN SELECT 1; END");
     }},
    {"IntHoldsText",
     [](const fs::path& db) { ourTableWith(db, "('Rank', 'int', 'abc')"); },
     false,
     true,
     {"'Rank'"}},
    {"IntHoldsReal",
     [](const fs::path& db) { ourTableWith(db, "('Rank', 'int', 1.5)"); },
     false,
     true,
     {"'Rank'"}},
    {"IntOutOfRange",
     [](const fs::path& db) { ourTableWith(db, "('Rank', 'int', 2147483648)"); },
     false,
     true,
     {"'Rank'", "2147483648"}},
    {"FloatHoldsText",
     [](const fs::path& db) { ourTableWith(db, "('SFX', 'float', 'loud')"); },
     false,
     true,
     {"'SFX'"}},
    {"FloatOutOfRange",
     [](const fs::path& db) { ourTableWith(db, "('SFX', 'float', 1e300)"); },
     false,
     true,
     {"'SFX'"}},
    {"StringHoldsInteger",
     [](const fs::path& db) { ourTableWith(db, "('beforeTime', 'string', 5)"); },
     false,
     true,
     {"'beforeTime'"}},
    {"StringHoldsBlob",
     [](const fs::path& db) { ourTableWith(db, "('beforeTime', 'string', x'00')"); },
     false,
     true,
     {"'beforeTime'"}},
    {"UnknownType",
     [](const fs::path& db) { ourTableWith(db, "('Level', 'bool', 1)"); },
     false,
     true,
     {"'Level'", "'bool'"}},
    {"KeyIsBlob",
     [](const fs::path& db) { ourTableWith(db, "(x'41', 'int', 1)"); },
     false,
     true,
     {"not text"}},
    {"KeyIsNull",
     [](const fs::path& db) { ourTableWith(db, "(NULL, 'int', 1)"); },
     false,
     true,
     {"not text"}},
    {"OtherTableBesideOurs",
     [](const fs::path& db) {
       prefs_test::SqlShell shell(db.string());
       shell.exec(sqlite::kPrefsSchema);
       shell.exec("INSERT INTO prefs VALUES ('Coin', 'int', 5)");
       shell.exec("CREATE TABLE extra(x); INSERT INTO extra VALUES(1)");
     },
     false,
     true,
     {"extra"}},
    {"ExtraColumn",
     [](const fs::path& db) {
       prefs_test::SqlShell shell(db.string());
       // The fourth column does not cost the row: its key, type and value are still read and kept.
       shell.exec(
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL, x)");
       shell.exec("INSERT INTO prefs VALUES ('Coin', 'int', 5, 0)");
     },
     false,
     true,
     {"other columns"}},
    {"DuplicateKeyWithoutAPrimaryKey",
     [](const fs::path& db) {
       prefs_test::SqlShell shell(db.string());
       // Without a primary key SQLite accepts both Coin rows. The first one, 5, is expected to
       // survive, not the 7.
       shell.exec("CREATE TABLE prefs(key TEXT, type TEXT NOT NULL, value NOT NULL)");
       shell.exec("INSERT INTO prefs VALUES ('Coin', 'int', 5), ('Coin', 'int', 7)");
     },
     false,
     true,
     {"'Coin' appears twice"}},
    {"SeveralBadRowsInOneLine",
     [](const fs::path& db) {
       ourTableWith(db, "('Rank', 'int', 99999999999), ('GQ', 'blob', 1), ('SFX', 'float', 'x')");
     },
     false,
     true,
     {"'Rank'", "'GQ'", "'SFX'"}},
    {"TruncatedFile",
     [](const fs::path& db) {
       {
         // The store itself writes the file, about 60,000 bytes of values over many pages. The
         // inner block destroys the store before the file is cut in half, which leaves the start
         // intact and later pages missing.
         auto store = SqlitePreferenceStore::open(db.parent_path().string());
         for (int i = 0; i < 300; ++i) {
           store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
         }
         store->save();
       }
       fs::resize_file(db, fs::file_size(db) / 2);
     }},
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
  *os << c.name;
}

class CorruptFileTest : public ::testing::TestWithParam<CorruptCase> {
 protected:
  fs::path dbPath() const { return dir / "prefs.db"; }
  // Whatever lies beside prefs.db counts, a leftover journal included. Directory order is
  // unspecified; sorting puts the moved file before its journal, whose name is the same with a
  // suffix.
  std::vector<std::string> asideFiles() const {
    std::vector<std::string> out;
    for (const auto& f : fs::directory_iterator(dir.path())) {
      if (f.path().filename() != "prefs.db") out.push_back(f.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  test::TempDir dir;
};

TEST_P(CorruptFileTest, IsMovedAsideAndTheStoreStartsFresh) {
  GetParam().make(dbPath());
  const std::string before = readBytes(dbPath());
  const bool journal = GetParam().journalMovedToo;

  // The capture starts after make(), so messages logged while building the case are not counted,
  // and before open(), whose error it must hear.
  test::LogCapture log;
  auto store = SqlitePreferenceStore::open(dir.str());
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(fs::exists(dbPath().string() + "-journal"));
  // ASSERT guards the [0] that follows, as the size check on aside does below.
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string line = log.errors()[0];

  const std::vector<std::string> aside = asideFiles();
  ASSERT_EQ(aside.size(), journal ? 2u : 1u) << line;
  EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(prefs\.db\.corrupt-[0-9]+)"))) << aside[0];
  if (journal) {
    // The journal keeps the suffix SQLite looks for, so it still belongs to the moved file.
    EXPECT_EQ(aside[1], aside[0] + "-journal");
  }
  EXPECT_NE(line.find(dbPath().string()), std::string::npos) << line;
  EXPECT_NE(line.find(aside[0]), std::string::npos) << line;
  EXPECT_EQ(readBytes(dir / aside[0]), before);

  for (const std::string& name : GetParam().named) {
    EXPECT_NE(line.find(name), std::string::npos) << name << " in " << line;
  }

  // What read well is in the fresh file already, before the game saves anything.
  std::vector<PreferenceStore::Entry> kept;
  if (GetParam().keepsCoin) {
    kept.push_back({.key = "Coin", .type = PreferenceStore::Type::Int, .intValue = 5});
  }
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->entries(), kept);
  // Nothing has been saved through the store yet, so these rows can only come from what open()
  // wrote. The old store is still alive while the new one opens, as the assignment releases it
  // afterwards.
  store = SqlitePreferenceStore::open(dir.str());
  EXPECT_EQ(store->entries(), kept);
  store->setInt("Coin", 9);
  ASSERT_TRUE(store->save());
  store = SqlitePreferenceStore::open(dir.str());
  EXPECT_EQ(store->getInt("Coin"), 9);
  // Neither reopening found anything wrong: still one error and the same files aside.
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(asideFiles(), aside);
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorruptFileNames, ASecondCorruptFileKeepsTheFirst) {
  test::TempDir dir;
  test::LogCapture log;
  writeBytes(dir / "prefs.db", "first");
  // The returned store is dropped at once, so it is gone before the next line overwrites the fresh
  // prefs.db.
  SqlitePreferenceStore::open(dir.str());
  writeBytes(dir / "prefs.db", "second");
  SqlitePreferenceStore::open(dir.str());

  std::vector<std::string> contents;
  for (const auto& f : fs::directory_iterator(dir.path())) {
    if (f.path().filename() != "prefs.db") contents.push_back(readBytes(f.path()));
  }
  std::sort(contents.begin(), contents.end());
  // Contents are compared, not names: had the second move replaced the first file, only "second"
  // would be left.
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(log.errors().size(), 2u);
}

}  // namespace
}  // namespace zf
