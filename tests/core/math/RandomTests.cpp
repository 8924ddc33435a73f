#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "core/math/Random.h"

namespace zf {
namespace {

TEST(RngTest, SameSeedSameSequence) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint64_t x = a.nextU64();
    ASSERT_EQ(x, b.nextU64());
    differs = differs || x != c.nextU64();
  }
  EXPECT_TRUE(differs);

  a.seed(7);
  b.seed(7);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
    ASSERT_EQ(a.value(), b.value());
    ASSERT_EQ(a.insideUnitSphere(), b.insideUnitSphere());
  }
}

TEST(RngTest, SequenceIsPinned) {
  // The same numbers on every platform: replays and seeded matches depend on it.
  Rng rng(0);
  EXPECT_EQ(rng.nextU64(), 0x99EC5F36CB75F2B4ull);
  EXPECT_EQ(rng.nextU64(), 0xBF6E1F784956452Aull);
  EXPECT_EQ(rng.nextU64(), 0x1A5F849D4933E6E0ull);
}

TEST(RngTest, IntRangeExcludesMax) {
  Rng rng(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = rng.range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(rng.range(5, 5), 5);
  EXPECT_EQ(rng.range(5, 2), 5);
  EXPECT_EQ(rng.range(-1, 0), -1);
  // The full int span must not overflow.
  for (int i = 0; i < 100; ++i)
    rng.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

TEST(RngTest, IntRangeIsEven) {
  Rng rng(2);
  std::vector<int> counts(6);
  const int draws = 60000;
  for (int i = 0; i < draws; ++i)
    ++counts[rng.range(0, 6)];
  for (int n : counts)
    EXPECT_NEAR(n, draws / 6, draws / 60);
}

TEST(RngTest, FloatRangeStaysWithinBothEnds) {
  Rng rng(3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    const float v = rng.range(-2.5f, 4.0f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 4.0f);
    const float u = rng.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(rng.range(2.0f, 2.0f), 2.0f);
  const float swapped = rng.range(4.0f, 1.0f);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 4.0f);
}

TEST(RngTest, FloatEndsAreReachedExactly) {
  // This seed's first draw is the top of the grid: value() is exactly 1, and a range must give
  // exactly its max even where min + (max - min) rounds above it.
  const uint64_t topFirst = 8280086;
  EXPECT_EQ(Rng(topFirst).value(), 1.0f);
  EXPECT_EQ(Rng(topFirst).range(-1.11f, 0.343f), 0.343f);
  EXPECT_EQ(Rng(topFirst).range(0.343f, -1.11f), -1.11f);
}

TEST(RngTest, ShapesStayInsideAndFillTheirVolume) {
  Rng rng(4);
  int outerShell = 0;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    const Vec3 p = rng.insideUnitSphere();
    ASSERT_LE(glm::dot(p, p), 1.0f);
    // Uniform in the ball: the shell beyond radius 0.5 holds 7/8 of the volume.
    if (glm::dot(p, p) > 0.25f) ++outerShell;
    const Vec2 c = rng.insideUnitCircle();
    ASSERT_LE(glm::dot(c, c), 1.0f);
    ASSERT_NEAR(glm::length(rng.onUnitSphere()), 1.0f, 1e-5f);
  }
  EXPECT_NEAR(outerShell / double(draws), 7.0 / 8.0, 0.03);
}

}  // namespace
}  // namespace zf
