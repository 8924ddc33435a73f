// The text table: what a broken texts.json is told, which column a stored language picks, what a
// missing cell or row shows, and how values fill a text.
#include "core/scene/TextTable.h"

#include <gtest/gtest.h>

#include <string>

#include "core/scene/LoadError.h"
#include "core/services/MemoryPreferenceStore.h"

namespace zf {
namespace {

// The file name is passed for use in messages, and a LoadError goes on to the caller.
TextTable table(const char* json) {
  return TextTable::parse(Json::parse(json), "texts.json");
}

// The blank second cell of "empty" is deliberate input for the fallback to the first column.
const char* const kTwo = R"({"languages": ["Original", "English"], "texts": {
  "zone": ["区域收缩： {0}", "Zone shrinks in {0}"],
  "empty": ["Lobby", ""]}})";

TEST(TextTableTest, BrokenTablesAreRefusedNamingTheRow) {
  struct Case {
    const char* json;
    const char* says;
  };
  // A row must hold as many texts as there are languages, and the message states that number. An
  // empty language list is reported in the same way as an absent one.
  const Case cases[] = {
      {R"({"languages": ["A", "B"], "texts": {"k": ["only one"]}})",
       "texts.json: texts: k: expected a list of 2 texts, one per language"},
      {R"({"languages": ["A"], "texts": {"k": "not a list"}})",
       "texts.json: texts: k: expected a list of 1 texts, one per language"},
      {R"({"languages": ["A"], "texts": {"k": [3]}})", "texts.json: texts: k: expected"},
      {R"({"languages": [], "texts": {}})", "texts.json: languages: missing"},
      {R"({"texts": {}})", "texts.json: languages: missing"},
      {R"({"languages": ["A"], "texts": {}, "extra": 1})", "texts.json: extra: unknown key"},
      {R"({"languages": ["A"], "texts": []})", "texts.json: texts: expected an object"},
  };
  for (const Case& c : cases) {
    try {
      table(c.json);
      ADD_FAILURE() << c.json << " was taken";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(TextTableTest, TheStoredLanguagePicksAColumnThatExists) {
  const TextTable t = table(kTwo);
  struct Case {
    bool stored;
    int value;
    int column;
  };
  // With two columns the valid stored values are 0 and 1; 2 and -1 lie outside and give column 0,
  // as does a store with no value.
  const Case cases[] = {{false, 0, 0}, {true, 0, 0}, {true, 1, 1}, {true, 2, 0}, {true, -1, 0}};
  for (const Case& c : cases) {
    MemoryPreferenceStore prefs;
    if (c.stored) prefs.setInt(kLanguageKey, c.value);
    EXPECT_EQ(t.languageIn(&prefs), c.column) << c.value;
  }
  // A null store is allowed and gives the first column.
  EXPECT_EQ(t.languageIn(nullptr), 0);
}

TEST(TextTableTest, MissingCellsShowTheFirstColumnAndMissingRowsTheirKey) {
  const TextTable t = table(kTwo);
  EXPECT_EQ(t.text("zone", 0, {"20"}), "区域收缩： 20");
  EXPECT_EQ(t.text("zone", 1, {"20"}), "Zone shrinks in 20");
  EXPECT_EQ(t.text("empty", 1), "Lobby");
  // Column 5 does not exist, so the first column is shown, just as for a blank cell.
  EXPECT_EQ(t.text("zone", 5, {"1"}), "区域收缩： 1");
  EXPECT_EQ(t.text("no.such.row", 1), "no.such.row");
  // find() reports a missing row or column as null, where text() puts a substitute in its place.
  EXPECT_EQ(t.find("no.such.row", 0), nullptr);
  EXPECT_EQ(t.find("zone", 2), nullptr);
  // The comparison is with the pattern as stored, in either language, before values are filled in.
  EXPECT_TRUE(t.isTextOf("zone", "Zone shrinks in {0}"));
  EXPECT_TRUE(t.isTextOf("zone", "区域收缩： {0}"));
  EXPECT_FALSE(t.isTextOf("zone", "20"));
}

TEST(TextTableTest, ValuesFillTheirPlaces) {
  struct Case {
    const char* pattern;
    const char* filled;
  };
  // Places are matched by number, not by order of appearance, and may repeat. Two values are
  // given, so {2} has none and stays as written, as does anything that is not a number in closed
  // braces.
  const Case cases[] = {
      {"{0} eliminated · +{1}", "Enemy 3 eliminated · +15"},
      {"{1} before {0}", "15 before Enemy 3"},
      {"{2} has no value", "{2} has no value"},
      {"{x} {} {0", "{x} {} {0"},
      {"{0}{0}", "Enemy 3Enemy 3"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextTable::fill(c.pattern, {"Enemy 3", "15"}), c.filled) << c.pattern;
}

}  // namespace
}  // namespace zf
