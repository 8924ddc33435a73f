// What every preference store promises, checked on each backend. roundTrip() saves, and for the
// SQLite store also closes and reopens the file, so each check also covers the stored form.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PrefsPrinter.h"
#include "core/services/MemoryPreferenceStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace zf {
namespace {

// Counts warnings only; tests use it to check that a refused write was reported, once per write.
long warningCount(const test::LogCapture& log) {
  return std::count_if(log.lines().begin(), log.lines().end(),
                       [](const auto& l) { return l.level == LogLevel::Warning; });
}

using Entry = PreferenceStore::Entry;
using Type = PreferenceStore::Type;

// Saving leaves the values in the same object, so a round trip here only checks that save()
// succeeds and disturbs nothing.
struct MemoryBackend {
  MemoryPreferenceStore memory;
  PreferenceStore& store() { return memory; }
  void roundTrip() { ASSERT_TRUE(memory.save()); }
};

// Member order matters: dir is built first because open() needs its path, and it is destroyed
// last, after the store has closed.
struct SqliteBackend {
  test::TempDir dir;
  std::unique_ptr<SqlitePreferenceStore> sqlite = SqlitePreferenceStore::open(dir.str());
  PreferenceStore& store() { return *sqlite; }
  void roundTrip() {
    ASSERT_TRUE(sqlite->save());
    // Close the old store before opening the new one. Assignment alone would evaluate open()
    // first, with the old connection still holding the file.
    sqlite.reset();
    sqlite = SqlitePreferenceStore::open(dir.str());
    ASSERT_TRUE(sqlite->persistent());
  }
};

// Each test runs once per backend, on a fresh fixture. The base class depends on the template
// parameter, so test bodies must reach its members through this->.
template <class Backend>
class PreferenceStoreContract : public ::testing::Test {
 protected:
  // Refusals may log warnings, but an error fails any test. The message is evaluated only on
  // failure, so front() is never called on an empty list.
  void TearDown() override { EXPECT_TRUE(log.errors().empty()) << log.errors().front(); }

  // For SQLite the reference dies at the next roundTrip(), which replaces the store object. Fetch
  // it again afterwards.
  PreferenceStore& store() { return backend.store(); }
  void roundTrip() { backend.roundTrip(); }

  // Declared before backend so that it already captures while the store opens, and still does
  // while the store closes.
  test::LogCapture log;
  Backend backend;
};

struct BackendNames {
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
  }
};
using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferenceStoreContract, Backends, BackendNames);

// Floats are compared by bit pattern because == treats -0.0f and 0.0f as equal and would miss a
// lost sign.
std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

TYPED_TEST(PreferenceStoreContract, ValuesReadBackExactly) {
  const std::vector<int> ints = {
      0, 1, -1, 200, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const std::vector<float> floats = {0.6f,
                                     1e-07f,
                                     -0.5f,
                                     -0.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  // The digit strings must come back as text, not numbers. The explicit length 10 (3 + 1 + 6)
  // keeps the embedded NUL and what follows it, and the 5000 characters check a long value.
  const std::vector<std::string> strings = {"",
                                            "0",
                                            "1700000000000",
                                            "caf\xC3\xA9",
                                            std::string("nul\0inside", 10),
                                            std::string(5000, 'x')};
  for (std::size_t i = 0; i < ints.size(); ++i)
    this->store().setInt("i" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    this->store().setFloat("f" + std::to_string(i), floats[i]);
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    this->store().setString("s" + std::to_string(i), strings[i]);
  }
  this->roundTrip();

  // The fallbacks 7 and "?" are not among the stored values, so a lost key can't pass as a match.
  // This matters most for 0 and the empty string.
  for (std::size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(this->store().getInt("i" + std::to_string(i), 7), ints[i]) << i;
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    EXPECT_EQ(bits(this->store().getFloat("f" + std::to_string(i), 7)), bits(floats[i]))
        << floats[i];
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(this->store().getString("s" + std::to_string(i), "?"), strings[i]) << i;
  }
}

TYPED_TEST(PreferenceStoreContract, AbsentOrOtherTypeReadsAsDefault) {
  this->store().setInt("Coin", 5);
  this->store().setFloat("SFX", 0.5f);
  this->store().setString("beforeTime", "123");
  this->roundTrip();

  struct Case {
    const char* key;
    Type readAs;
  };
  // Each stored key is read as both of its other types. Nothing is converted: "123" read as an int
  // gives the default, not 123, and Coin read as a float doesn't give 5.
  const Case cases[] = {
      {"Missing", Type::Int}, {"Missing", Type::Float},  {"Missing", Type::String},
      {"Coin", Type::Float},  {"Coin", Type::String},    {"SFX", Type::Int},
      {"SFX", Type::String},  {"beforeTime", Type::Int}, {"beforeTime", Type::Float},
      {"coin", Type::Int},  // keys are case-sensitive
  };
  PreferenceStore& s = this->store();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " as " + std::string(typeName(c.readAs)));
    switch (c.readAs) {
      case Type::Int:
        // Each type is read twice: without a fallback, which gives zero or an empty string, and
        // with one, which must come back unchanged.
        EXPECT_EQ(s.getInt(c.key), 0);
        EXPECT_EQ(s.getInt(c.key, 42), 42);
        break;
      case Type::Float:
        EXPECT_EQ(s.getFloat(c.key), 0.0f);
        EXPECT_EQ(s.getFloat(c.key, 2.5f), 2.5f);
        break;
      case Type::String:
        EXPECT_EQ(s.getString(c.key), "");
        EXPECT_EQ(s.getString(c.key, "0"), "0");
        break;
    }
  }
  // Reading with the wrong type changes nothing.
  EXPECT_EQ(s.getInt("Coin"), 5);
  EXPECT_FALSE(s.hasKey("Missing"));
}

TYPED_TEST(PreferenceStoreContract, SettingAnotherTypeReplacesTheKey) {
  PreferenceStore& s = this->store();
  s.setInt("a", 5);
  s.setFloat("b", 0.5f);
  this->roundTrip();
  // The first round trip has already stored both keys, so these writes must replace saved entries
  // rather than pending ones. The store is fetched anew because s may now dangle.
  this->store().setString("a", "five");
  this->store().setInt("b", 2);
  this->roundTrip();

  const std::vector<Entry> want = {
      {.key = "a", .type = Type::String, .stringValue = "five"},
      {.key = "b", .type = Type::Int, .intValue = 2},
  };
  EXPECT_EQ(this->store().entries(), want);
  // The old int 5 must not survive beside the new string, so reading the former type gives the
  // fallback.
  EXPECT_EQ(this->store().getInt("a", -1), -1);
  EXPECT_EQ(this->store().getFloat("b", -1), -1);
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyThenSave) {
  this->store().setInt("Head", 1);
  this->store().setInt("Shoes", 2);
  this->store().setInt("Pant", 3);
  this->roundTrip();
  // Head was saved earlier, so its deletion has to reach the stored form or the key would return
  // on reopening.
  this->store().deleteKey("Head");
  this->store().deleteKey("Pant");
  this->store().setInt("Pant", 4);  // deleted and set again before the save: the set wins
  // Deleting an absent key is harmless and must not make the save fail.
  this->store().deleteKey("Missing");
  this->roundTrip();

  EXPECT_FALSE(this->store().hasKey("Head"));
  EXPECT_EQ(this->store().getInt("Head", -1), -1);
  EXPECT_EQ(this->store().getInt("Shoes"), 2);
  EXPECT_EQ(this->store().getInt("Pant"), 4);
  EXPECT_EQ(this->store().entries().size(), 2u);
}

TYPED_TEST(PreferenceStoreContract, DeleteAllThenSave) {
  this->store().setInt("Coin", 100);
  this->store().setString("beforeTime", "5");
  this->roundTrip();
  this->store().setInt("Rank", 3);  // unsaved, and cleared with the rest
  this->store().deleteAll();
  // Set after deleteAll(), so it must survive: the save has to clear the old entries before it
  // writes this one.
  this->store().setInt("InitValues", 1);
  this->roundTrip();

  const std::vector<Entry> want = {{.key = "InitValues", .type = Type::Int, .intValue = 1}};
  EXPECT_EQ(this->store().entries(), want);

  // This time nothing is set afterwards, so the clearing alone must be saved.
  this->store().deleteAll();
  this->roundTrip();
  EXPECT_TRUE(this->store().entries().empty());
}

TYPED_TEST(PreferenceStoreContract, EntriesAreInByteOrderOfKeys) {
  // Keys go in out of order, so insertion order can't pass for sorted order. The empty string is a
  // valid key.
  for (const char* key :
       {"hat", "\xC3\xA9t\xC3\xA9", "Coin", "z", "CG", "", "Coin2", "InitValues"}) {
    this->store().setInt(key, 1);
  }
  this->store().setFloat("CamSX", 0.6f);
  this->store().setString("beforeTime", "0");
  this->roundTrip();

  std::vector<std::string> keys;
  for (const Entry& e : this->store().entries())
    keys.push_back(e.key);
  // Bytes compare unsigned: the UTF-8 lead byte 0xC3 sorts after every ASCII letter.
  const std::vector<std::string> want = {
      "",           "CG",         "CamSX", "Coin", "Coin2",
      "InitValues", "beforeTime", "hat",   "z",    "\xC3\xA9t\xC3\xA9"};
  // Upper case sorts before lower case: CG precedes CamSX because 'G' (0x47) is below 'a' (0x61),
  // and InitValues precedes beforeTime. A prefix comes first, so Coin precedes Coin2.
  EXPECT_EQ(keys, want);

  const std::vector<Entry> entries = this->store().entries();
  // Positions 2 and 6 are the two entries that aren't ints, which shows that type and value travel
  // with the key through the sort.
  EXPECT_EQ(entries[2], (Entry{.key = "CamSX", .type = Type::Float, .floatValue = 0.6f}));
  EXPECT_EQ(entries[6], (Entry{.key = "beforeTime", .type = Type::String, .stringValue = "0"}));
}

TYPED_TEST(PreferenceStoreContract, NanIsRefusedAndSavesStillWork) {
  this->store().setFloat("SFX", 0.25f);
  // A refused write leaves the earlier value in place, so SFX stays 0.25, while MUSIC, which had
  // none, is never created.
  this->store().setFloat("SFX", std::nanf(""));
  this->store().setFloat("MUSIC", std::nanf(""));
  EXPECT_EQ(warningCount(this->log), 2);
  this->roundTrip();

  EXPECT_EQ(this->store().getFloat("SFX"), 0.25f);
  EXPECT_FALSE(this->store().hasKey("MUSIC"));
}

TYPED_TEST(PreferenceStoreContract, KeysHoldingNulAreRefused) {
  using namespace std::string_literals;
  // The s suffix keeps the full length. A plain literal would end at the first NUL and turn this
  // key into Coin.
  this->store().setInt("Coin\0x"s, 5);
  this->store().setFloat("\0"s, 1.0f);
  this->store().setString("a\0b"s, "c");
  EXPECT_EQ(warningCount(this->log), 3);
  this->roundTrip();
  EXPECT_TRUE(this->store().entries().empty());
  // Checks that the key was refused whole, not cut at the NUL and stored under its first part.
  EXPECT_FALSE(this->store().hasKey("Coin"));
}

}  // namespace
}  // namespace zf
