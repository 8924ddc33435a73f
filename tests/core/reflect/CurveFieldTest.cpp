/*
 * Checks how a Curve travels between JSON and memory through FieldTraits<Curve>: reading two forms
 * of keys, refusing malformed lists, writing and copying. The tests that only need a curve from
 * text go through the fixture's read(), which parses the text and hands it to Traits::read. Curves
 * are compared by their keys, by evaluate() at sample times, or both. A refused read must throw
 * FieldError and leave its target as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/reflect/CurveField.h"

namespace zf {
namespace {

// Curves hold no references.
class NoRefs : public RefResolver {
 public:
  SceneObject* resolveObject(const std::string&) override { return nullptr; }
  Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
  std::string pathOf(const SceneObject*) override { return {}; }
  std::string pathOf(const Component*) override { return {}; }
};

class CurveFieldTest : public ::testing::Test {
 protected:
  NoRefs refs;
  using Traits = FieldTraits<Curve>;

  // Starts from an empty Curve, so the result depends on the text alone. Nothing is caught here: a
  // refused text throws out of the calling test and fails it.
  Curve read(const char* text) {
    Curve c;
    Traits::read(Json::parse(text), c, refs);
    return c;
  }
};

TEST_F(CurveFieldTest, ReadsBothFormsOfKeys) {
  struct Case {
    const char* what;
    const char* json;
    Curve want;
  };
  // Built by addKey() with no tangents given, so the pair form passes only if it gets the same
  // tangents that addKey() works out.
  Curve smooth;
  smooth.addKey(0, 0);
  smooth.addKey(1, 2);
  smooth.addKey(3, 1);
  // Wanted keys list time, value, in tangent, out tangent: {2, 3, -1, 0} is time 2, value 3, in
  // -1, out 0. JSON has no number for infinity, so a step spells its tangents "inf" and "-inf".
  const Case cases[] = {
      {"empty", "[]", Curve()},
      {"pairs, automatic tangents", "[[0, 0], [1, 2], [3, 1]]", smooth},
      {"explicit tangents",
       R"([{"time": 0, "value": 1, "in": 0, "out": 2}, {"time": 2, "value": 3, "in": -1, "out": 0}])",
       Curve({{0, 1, 0, 2}, {2, 3, -1, 0}})},
      {"tangents default to flat", R"([{"time": 0.5, "value": 4}])", Curve({{0.5f, 4, 0, 0}})},
      {"a step",
       R"([{"time": 0, "value": 1, "out": "inf"}, {"time": 1, "value": 5, "in": "-inf"}])",
       Curve({{0, 1, 0, INFINITY}, {1, 5, -INFINITY, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Curve got = read(c.json);
    // Must stop the test on a mismatch, since the loop below indexes both key lists with one
    // counter.
    ASSERT_EQ(got.keys().size(), c.want.keys().size());
    for (std::size_t i = 0; i < got.keys().size(); ++i) {
      EXPECT_FLOAT_EQ(got.keys()[i].time, c.want.keys()[i].time) << i;
      EXPECT_FLOAT_EQ(got.keys()[i].value, c.want.keys()[i].value) << i;
      // Two infinities of the same sign compare equal here, so the step's tangents need no special
      // case.
      EXPECT_FLOAT_EQ(got.keys()[i].inTangent, c.want.keys()[i].inTangent) << i;
      EXPECT_FLOAT_EQ(got.keys()[i].outTangent, c.want.keys()[i].outTangent) << i;
    }
    // -1 lies before every curve's first key and 4 after every last one, so the ends are compared
    // as well as the spans between keys. The empty curve must evaluate too.
    for (float t : {-1.0f, 0.25f, 0.75f, 1.5f, 2.5f, 4.0f})
      EXPECT_FLOAT_EQ(got.evaluate(t), c.want.evaluate(t)) << t;
  }
}

TEST_F(CurveFieldTest, RefusesBadFilesSayingWhere) {
  struct Case {
    const char* json;
    const char* reason;  // a part of the message
  };
  // Each reason that starts with an index names the key at fault, counted from 0: in [[0, 1], [2,
  // 3], [1, 5]] key [2] is refused because 1 comes after 2. Equal times are refused as well, as in
  // the last case.
  const Case cases[] = {
      {R"({"time": 0, "value": 1})", "expected a list of keys"},
      {"3", "expected a list of keys"},
      {R"([[0, 1], {"value": 2}])", "[1]: missing \"time\""},
      {R"([{"time": 1}])", "[0]: missing \"value\""},
      {R"([[0, "one"]])", "[0]: expected a number for the value"},
      {R"([["0", 1]])", "[0]: expected a number for the time"},
      {R"([[0, 1, 2]])", "[0]: expected [time, value]"},
      {"[7]", "[0]: expected [time, value] or"},
      {R"([{"time": 0, "value": 1, "in": true}])", "[0]: expected a number, \"inf\""},
      {R"([{"time": 0, "value": 1, "slope": 2}])", "[0]: unknown key \"slope\""},
      {R"([[0, 1], [2, 3], [1, 5]])", "[2]: times must increase"},
      {R"([[0, 1], [0, 2]])", "[1]: times must increase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Holds one key of value 9, so a read that stored the good keys before meeting the bad one
    // would show: the "[2]" case has two good keys ahead of its bad one.
    Curve kept = Curve::constant(9);
    try {
      Traits::read(Json::parse(c.json), kept, refs);
      ADD_FAILURE() << "accepted";
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(kept.keys().size(), 1u);  // untouched by a refused read
    EXPECT_FLOAT_EQ(kept.evaluate(0), 9);
  }
}

TEST_F(CurveFieldTest, WritesTheExplicitFormThatReadsBackTheSame) {
  // Mixes both forms in one list. The last key gives no "out", which must be written as the flat
  // default, 0.
  const Curve original = read(R"([[0, 0], [0.6, 2], {"time": 3, "value": 1, "in": "-inf"}])");
  Json written;
  Traits::write(original, refs, written);
  ASSERT_TRUE(written.is_array());
  ASSERT_EQ(written.size(), 3u);
  for (const Json& k : written) {
    // Four entries, together with the four names checked below, leave no room for an extra key.
    EXPECT_EQ(k.size(), 4u) << k.dump();
    for (const char* field : {"time", "value", "in", "out"})
      EXPECT_TRUE(k.contains(field)) << k.dump();
  }
  // The key's time is a float, and 0.6f widened to double is about 0.6000000238, which differs
  // from Json(0.6). The writer has to pick the short decimal for this to hold.
  EXPECT_EQ(written[1]["time"], Json(0.6));  // as a designer wrote it, not 0.60000002
  EXPECT_EQ(written[2]["in"], "-inf");
  EXPECT_EQ(written[2]["out"], Json(0.0));

  Curve back;
  Traits::read(written, back, refs);
  for (float t = -0.5f; t < 3.5f; t += 0.1f)
    EXPECT_FLOAT_EQ(back.evaluate(t), original.evaluate(t)) << t;
}

TEST_F(CurveFieldTest, CopiesByValue) {
  struct NoClones : CloneMap {
    SceneObject* map(SceneObject* o) const override { return o; }
    Component* map(Component* c) const override { return c; }
  } clones;
  Curve source = read("[[0, 0], [1, 1]]");
  Curve copy;
  Traits::copy(copy, source, clones);
  // The copy ends at key (1, 1) and keeps the value 1 beyond it. Had the two shared their keys,
  // evaluate(2) would give 5.
  source.addKey(2, 5);
  EXPECT_EQ(copy.keys().size(), 2u);
  EXPECT_FLOAT_EQ(copy.evaluate(2), 1);
}

}  // namespace
}  // namespace zf
