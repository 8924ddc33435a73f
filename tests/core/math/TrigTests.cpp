/*
 * Checks the float trig functions in math:: against the C library. Sweeps bound the rounding error
 * using the library's double results, a table covers signed zeros, infinities and NaN, and the
 * last test hashes result bits so that even a one-bit change shows.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "core/math/Trig.h"

namespace zf {
namespace {

// Ulps between a float and the exact value (the C library's double answer stands in for it).
double ulps(float got, double exact) {
  const float rounded = static_cast<float>(exact);
  // The gap to the next float above the magnitude, which serves negative values too. Near 1 it is
  // about 1.19e-7; at 0 it is the smallest denormal, so the division stays defined.
  const float step = std::nextafter(std::fabs(rounded), std::numeric_limits<float>::infinity()) -
                     std::fabs(rounded);
  return std::fabs(static_cast<double>(got) - exact) / step;
}

// The pointer types also pick the overloads: float for ours, double for the library's.
struct Sweep {
  const char* name;
  float (*ours)(float);
  double (*exact)(double);
  float from, to;
};

TEST(TrigTest, WithinHalfAnUlpOfTheExactValueAcrossTheRange) {
  // atan and tan each run twice. Over [-1e4, 1e4] the points lie 1 apart and would step over the
  // curve near 0; over [-2, 2] they lie 0.0002 apart.
  const Sweep sweeps[] = {
      {"atan", math::atan, std::atan, -1e4f, 1e4f}, {"atan", math::atan, std::atan, -2, 2},
      {"asin", math::asin, std::asin, -1, 1},       {"acos", math::acos, std::acos, -1, 1},
      {"tan", math::tan, std::tan, -1.57f, 1.57f},  {"tan", math::tan, std::tan, -1e3f, 1e3f},
  };
  for (const Sweep& s : sweeps) {
    double worst = 0;
    for (int i = 0; i <= 20000; ++i) {
      const float x = s.from + (s.to - s.from) * static_cast<float>(i) / 20000.0f;
      worst = std::max(worst, ulps(s.ours(x), s.exact(x)));
    }
    // A correctly rounded result is at most 0.5 ulp off; the rest is slack for near ties.
    EXPECT_LE(worst, 0.5001) << s.name << " on [" << s.from << ", " << s.to << "]";
  }
  double worst = 0;
  for (int i = 0; i < 200; ++i)
    for (int j = 0; j < 200; ++j) {
      // Subtracting 100 takes the grid through all four quadrants, both axes and the origin.
      const float y = static_cast<float>(i - 100) * 0.37f, x = static_cast<float>(j - 100) * 0.41f;
      worst = std::max(worst, ulps(math::atan2(y, x), std::atan2(double(y), double(x))));
    }
  EXPECT_LE(worst, 0.5001) << "atan2";
}

TEST(TrigTest, SpecialCasesAsTheCLibrary) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float y, x;
  } pairs[] = {{0.0f, 1.0f},  {-0.0f, 1.0f},   {0.0f, -1.0f},   {-0.0f, -1.0f}, {0.0f, 0.0f},
               {-0.0f, 0.0f}, {0.0f, -0.0f},   {-0.0f, -0.0f},  {1.0f, 0.0f},   {-1.0f, -0.0f},
               {inf, inf},    {-inf, inf},     {inf, -inf},     {1.0f, inf},    {-1.0f, -inf},
               {inf, 1.0f},   {1e30f, 1e-30f}, {1e-30f, -1e30f}};
  for (const auto& p : pairs) {
    const float want = std::atan2(p.y, p.x), got = math::atan2(p.y, p.x);
    EXPECT_EQ(got, want) << "atan2(" << p.y << ", " << p.x << ")";
    // 0.0 == -0.0 holds, so the sign needs its own check.
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << "atan2(" << p.y << ", " << p.x << ")";
  }
  EXPECT_TRUE(std::isnan(math::atan2(nan, 1.0f)));
  EXPECT_TRUE(std::isnan(math::atan2(1.0f, nan)));
  for (const float x : {1.0001f, -1.0001f, inf, nan}) {
    EXPECT_TRUE(std::isnan(math::asin(x))) << x;
    EXPECT_TRUE(std::isnan(math::acos(x))) << x;
  }
  EXPECT_EQ(math::acos(1.0f), 0.0f);
  EXPECT_EQ(math::acos(-1.0f), static_cast<float>(M_PI));
  EXPECT_EQ(math::asin(1.0f), static_cast<float>(M_PI / 2));
  EXPECT_EQ(math::atan(inf), static_cast<float>(M_PI / 2));
  EXPECT_TRUE(std::signbit(math::tan(-0.0f)));
  EXPECT_TRUE(std::signbit(math::atan(-0.0f)));
  EXPECT_TRUE(std::isnan(math::tan(inf)));
}

// The reason these exist: every processor gives these bits (the arm64 suite runs this too).
TEST(TrigTest, TheSameBitsOnEveryMachine) {
  std::uint64_t h = 1469598103934665603ull;
  const auto add = [&h](float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    // Xor and multiplication by an odd number are both reversible, so a single differing result
    // always changes the final hash.
    h = (h ^ b) * 1099511628211ull;
  };
  for (int i = 0; i < 4096; ++i) {
    // x runs from -2 to just under 2, so x * 0.5f stays within the domain of asin and acos.
    const float x = static_cast<float>(i - 2048) / 1024.0f;
    const float big = static_cast<float>(i - 2048) * 3.7f;
    add(math::atan(big));
    add(math::atan2(x, 1.0f - x * 0.5f));
    add(math::asin(x * 0.5f));
    add(math::acos(x * 0.5f));
    add(math::tan(x));
  }
  // Changing the inputs or the order of the add calls changes this value too.
  EXPECT_EQ(h, 0x653a4f13509bee00ull);
}

}  // namespace
}  // namespace zf
