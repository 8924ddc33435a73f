/*
 * Tests a curve of keys joined by cubic Hermite pieces. Keys are held sorted by time, take
 * explicit tangents or get automatic ones from their neighbours, and evaluate() holds the end
 * values outside the key range. The expected values are worked out by hand for small curves, with
 * exact comparison where a straight line or a constant must not pick up rounding errors.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/math/Curve.h"

namespace zf {
namespace {

TEST(CurveTest, EmptyAndSingleKey) {
  Curve empty;
  EXPECT_EQ(empty.evaluate(0), 0);
  EXPECT_EQ(empty.evaluate(5), 0);
  EXPECT_EQ(empty.length(), 0);

  Curve one;
  one.addKey(2, 7);
  for (float t : {-10.0f, 2.0f, 3.0f, 100.0f})
    EXPECT_EQ(one.evaluate(t), 7) << t;
  EXPECT_EQ(Curve::constant(4).evaluate(123), 4);
}

// Keys (0, 0, out 0) and (2, 4, in 6): at t = 1, s = 1/2, the Hermite basis gives
// 0 * 1/2 + 0 * 1/8 * 2 + 4 * 1/2 + 6 * (-1/8) * 2 = 2 - 1.5 = 0.5.
class HermiteCurveTest : public ::testing::Test {
 protected:
  HermiteCurveTest() {
    // A key lists time, value, in tangent and out tangent. The 1 here and the 9 below face away
    // from the only segment, so they must not affect the result.
    curve.addKey(Curve::Key{2, 4, 6, 1});  // added out of order: kept sorted
    curve.addKey(Curve::Key{0, 0, 9, 0});
  }
  Curve curve;
};

TEST_F(HermiteCurveTest, UsesTheGivenTangents) {
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(curve.keys()[0].time, 0);
  EXPECT_EQ(curve.keys()[1].time, 2);
  EXPECT_FLOAT_EQ(curve.evaluate(1), 0.5f);
  EXPECT_FLOAT_EQ(curve.length(), 2);
}

TEST_F(HermiteCurveTest, HitsKeysAndClampsOutside) {
  EXPECT_FLOAT_EQ(curve.evaluate(0), 0);
  EXPECT_FLOAT_EQ(curve.evaluate(2), 4);
  EXPECT_FLOAT_EQ(curve.evaluate(-1), 0);
  EXPECT_FLOAT_EQ(curve.evaluate(50), 4);
  // A NaN time fails every comparison, so it needs a defined result and must not spread into the
  // output.
  EXPECT_FLOAT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(HermiteCurveTest, KeyAtAnExistingTimeReplacesIt) {
  curve.addKey(Curve::Key{2, 8, 0, 0});
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_FLOAT_EQ(curve.evaluate(2), 8);
}

TEST(CurveTest, LinearIsExact) {
  // Values where the cubic basis, summed in float, misses the straight line by an ulp.
  const Curve c = Curve::linear(0, 0.1f, 1, 0.7f);
  for (int k = 0; k <= 1000; ++k) {
    const float t = k / 1000.0f;
    ASSERT_EQ(c.evaluate(t), 0.1f + (0.7f - 0.1f) * t) << t;
  }
  const Curve d = Curve::linear(1, 10, 3, 20);
  // Half a unit before the end: 10 + 10 * (2.5 - 1) / (3 - 1) = 17.5.
  EXPECT_EQ(d.evaluate(2.5f), 17.5f);
  EXPECT_EQ(d.evaluate(0), 10);
  EXPECT_EQ(d.evaluate(4), 20);
  // The length is the time of the last key, not the span from 1 to 3.
  EXPECT_EQ(d.length(), 3);
}

TEST(CurveTest, AutoTangentsLookLinearForTwoKeys) {
  Curve c;
  c.addKey(0, 1);
  c.addKey(4, 9);  // the first key re-smooths now that it has a neighbour
  // Both tangents equal the slope (9 - 1) / (4 - 0) = 2, which makes the cubic a straight line.
  for (float t : {0.0f, 0.5f, 1.0f, 2.0f, 3.7f, 4.0f})
    EXPECT_FLOAT_EQ(c.evaluate(t), 1 + 2 * t);
}

TEST(CurveTest, AutoTangentsFollowBothNeighbours) {
  Curve c;
  c.addKey(0, 0);
  c.addKey(2, 0);
  c.addKey(1, 1);                             // a peak between two zeros
  EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 0);  // (0 - 0) / (2 - 0)
  EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 1);
  EXPECT_FLOAT_EQ(c.keys()[2].inTangent, -1);
  EXPECT_FLOAT_EQ(c.evaluate(1), 1);
  // With tangents 1 and 0 the piece gives 0.5 + 1/8 = 0.625 at its middle.
  EXPECT_GT(c.evaluate(0.5f), 0.5f);  // rounded, above the straight line
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), c.evaluate(1.5f));
}

TEST(CurveTest, ExplicitTangentsAreNotResmoothed) {
  Curve c;
  c.addKey(Curve::Key{0, 0, 0, 0});
  c.addKey(1, 1);
  // The key was added with tangents of its own, so a new neighbour leaves them flat, while the
  // second key gets the slope 1.
  EXPECT_EQ(c.keys()[0].outTangent, 0);
  EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 1);
}

TEST(CurveTest, InfiniteTangentSteps) {
  const float inf = std::numeric_limits<float>::infinity();
  Curve c({{0, 1, 0, inf}, {1, 5, 0, 0}});
  // An infinite tangent cannot go through the cubic formula, so the segment holds its first value
  // until the next key.
  EXPECT_EQ(c.evaluate(0.99f), 1);
  EXPECT_EQ(c.evaluate(1), 5);
}

}  // namespace
}  // namespace zf
