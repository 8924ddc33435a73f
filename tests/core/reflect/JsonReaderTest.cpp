// The strict JSON reader: what it refuses, and the one wording of its errors.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/reflect/JsonReader.h"
#include "support/TempDir.h"

namespace zf {
namespace {

// Wraps a 0 in that many lists: depth 2 gives "[[0]]".
std::string nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + "0" +
         std::string(static_cast<std::size_t>(depth), ']');
}

// Builds a flat list of empty objects: count 3 gives "[{}, {}, {}]". It is long but only two
// levels deep, so the depth limit does not come into play.
std::string manyObjects(int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i)
    out += i ? ", {}" : "{}";
  return out + "]";
}

// Turns the outcome into text, so that success and failure can be compared in one way. Only
// JsonError is caught; an exception of another type escapes and fails the test.
std::string errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const JsonError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(JsonReaderTest, ParsingRefusesWhatIsNotStrictJson) {
  struct Case {
    std::string text;
    std::string error;  // the whole line; "" when accepted
  };
  // The depth limit is tested on both sides: kMaxJsonDepth lists are accepted and one more is
  // refused. 100000 levels must end in the same message, not in an exhausted stack. A repeated key
  // is reported by its own name without the path to it, so the inner "b" reads "b: key given
  // twice".
  const Case cases[] = {
      {"",
       "f.json: not valid JSON: line 1, column 1: syntax error while parsing value - "
       "unexpected end of input; expected '[', '{', or a literal"},
      {R"({"a": 1,})",
       "f.json: not valid JSON: line 1, column 9: syntax error while parsing "
       "object key - unexpected '}'; expected string literal"},
      {R"({"a": 1, "a": 2})", "f.json: a: key given twice"},
      {R"({"a": [1, {"b": 1, "b": 2}]})", "f.json: b: key given twice"},
      {R"({"a": {"b": 1}, "b": {"b": 2}})", ""},  // one key per object
      {R"({"n": 1e999})", "f.json: not valid JSON: number overflow parsing '1e999'"},
      {R"({"n": -1e999})", "f.json: not valid JSON: number overflow parsing '-1e999'"},
      {R"({"n": NaN})",
       "f.json: not valid JSON: line 1, column 7: syntax error while parsing "
       "value - invalid literal; last read: '\"n\": N'"},
      {nested(kMaxJsonDepth), ""},
      {nested(kMaxJsonDepth + 1), "f.json: nested deeper than 64 levels"},
      {nested(100000), "f.json: nested deeper than 64 levels"},
      // Read in one pass: a long list of objects used to be scanned again after each one.
      {manyObjects(200000), ""},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters because the longest text here, the list of 200000 objects, is 800000
    // characters long.
    SCOPED_TRACE(c.text.substr(0, 40));
    const std::string error = errorOf([&] { parseJson(c.text, "f.json"); });
    EXPECT_EQ(error, c.error.empty() ? "accepted" : c.error);
  }
}

TEST(JsonReaderTest, FilesThatCannotBeRead) {
  const test::TempDir temp("zf-json-reader");
  const std::filesystem::path& dir = temp.path();
  const std::string missing = (dir / "absent.json").string();
  EXPECT_EQ(errorOf([&] { readJson(missing); }), missing + ": cannot be read");
  // Regular files only: a FIFO would wait for a writer forever.
  const std::string fifo = (dir / "fifo.json").string();
  // Without the FIFO in place the next check would meet an absent file and a different message, so
  // a failure here ends the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(errorOf([&] { readJson(fifo); }), fifo + ": is not a regular file");
  EXPECT_EQ(errorOf([&] { readJson(dir.string()); }), dir.string() + ": is not a regular file");
  const std::string loop = (dir / "loop.json").string();
  // The relative target is looked up in the link's own folder, so the link leads to itself and can
  // never be resolved. The words in brackets are the system's own text for that error.
  std::filesystem::create_symlink("loop.json", loop);
  EXPECT_EQ(errorOf([&] { readJson(loop); }),
            loop + ": cannot be read (Too many levels of symbolic links)");
}

TEST(JsonReaderTest, ObjectErrorsNameTheFileTheObjectAndTheField) {
  // Most fields hold a value that is wrong for one kind of read. 1e300 fits a double and so
  // parses, but is beyond a float's largest value of about 3.4e38; 2.5 is a number but not an
  // integer.
  const Json j = Json::parse(R"({"speed": "fast", "far": 1e300, "count": 2.5, "items": 3,
                                 "inner": {"x": 1}, "flat": 4, "ok": [1, 2]})");
  // "/A" is the label that errors carry after the file name. A child adds its field to it, giving
  // "/A.inner", and an empty label drops out of the message.
  const JsonObject a(j, "f.json", "/A");
  struct Case {
    const char* what;
    std::function<void()> read;
    std::string error;
  };
  // The reads are stored as functions so that they throw inside errorOf(), not while the table is
  // being built.
  const Case cases[] = {
      {"not an object", [] { JsonObject(Json::array(), "f.json", "/A"); },
       "f.json: /A: expected an object, got a list"},
      {"an unknown key",
       [&] {
         // Lists each key of the object but "flat", so that is the one reported.
         a.only({"speed", "far", "count", "items", "inner", "ok"});
       },
       "f.json: /A: flat: unknown key"},
      {"a wrong type", [&] { a.get<float>("speed", 0); },
       "f.json: /A: speed: expected a number, got a string \"fast\""},
      {"a number a float cannot hold", [&] { a.get<float>("far", 0); },
       "f.json: /A: far: number 1e+300 out of range"},
      {"a fraction for an integer", [&] { a.get<int>("count", 0); },
       "f.json: /A: count: expected an integer, got a number 2.5"},
      {"a missing key", [&] { a.required<std::string>("name"); }, "f.json: /A: name: missing"},
      {"not a list", [&] { a.list("items"); },
       "f.json: /A: items: expected a list, got an integer"},
      {"a list of the wrong type", [&] { a.get<std::vector<std::string>>("ok", {}); },
       "f.json: /A: ok: [0]: expected a string, got an integer 1"},
      {"a nested object", [&] { a.child("inner").fail("x", "too small"); },
       "f.json: /A.inner: x: too small"},
      {"a nested object that is not one", [&] { a.child("flat"); },
       "f.json: /A: flat: expected an object, got an integer"},
      {"no object part", [&] { JsonObject(j, "f.json", "").fail("k", "bad"); }, "f.json: k: bad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(errorOf(c.read), c.error);
  }
  // A missing field is no error for get(), which returns the fallback, or for list(), which comes
  // back empty; only required() refused one above.
  EXPECT_EQ(a.get<float>("absent", 7), 7);
  // The same list that was refused as strings above reads well as integers.
  EXPECT_EQ(a.get<std::vector<int>>("ok", {}), (std::vector<int>{1, 2}));
  EXPECT_TRUE(a.list("absent").empty());
}

}  // namespace
}  // namespace zf
