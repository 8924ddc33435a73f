// The text forms the console prints: floats in their shortest exact form, and entry lines.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/services/PreferenceStore.h"

namespace zf {
namespace {

using Entry = PreferenceStore::Entry;
using Type = PreferenceStore::Type;

struct FloatCase {
  float value;
  const char* text;
};

class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, WritesTheShortestText) {
  EXPECT_EQ(formatFloat(GetParam().value), GetParam().text);
}

// The shortest text need not be the exact decimal value: the smallest denormal is about 1.4e-45,
// but 1e-45 already reads back as the same float. Negative zero keeps its sign, and 16777216 (2 to
// the 24th) is written without an exponent.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatFloatTest,
    ::testing::Values(FloatCase{0.6f, "0.6"}, FloatCase{1.0f, "1"}, FloatCase{0.5f, "0.5"},
                      FloatCase{0.1f, "0.1"}, FloatCase{1e-07f, "1e-07"}, FloatCase{0.0f, "0"},
                      FloatCase{-0.0f, "-0"}, FloatCase{-2.5f, "-2.5"}, FloatCase{100.0f, "100"},
                      FloatCase{16777216.0f, "16777216"}, FloatCase{123.456f, "123.456"},
                      FloatCase{std::numeric_limits<float>::max(), "3.4028235e+38"},
                      FloatCase{std::numeric_limits<float>::denorm_min(), "1e-45"},
                      FloatCase{std::numeric_limits<float>::infinity(), "inf"}));

// The counter is 64 bits wide because a 32-bit one would wrap before it could exceed 0xFFFFFFFF,
// and the loop would not end. The stride gives about 107,000 samples.
TEST(FormatFloat, EveryTextReadsBackAsTheSameFloat) {
  // A stride through all bit patterns reaches every exponent, sign and odd mantissa.
  for (std::uint64_t b = 0; b <= 0xFFFFFFFFu; b += 40009) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(b));
    if (std::isnan(f) || std::isinf(f)) continue;
    const std::string text = formatFloat(f);
    float back = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    // The parser must also consume the whole text, or trailing characters would go unnoticed.
    ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    // Compares bits, not values, because 0 and -0 are equal as floats.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), static_cast<std::uint32_t>(b)) << text;
  }
}

TEST(FormatEntry, OneTabSeparatedLineAKey) {
  struct Case {
    Entry entry;
    const char* line;
  };
  // A line is key, type and value with a tab between them. An empty string still gets its second
  // tab, so the number of columns stays fixed.
  const Case cases[] = {
      {{.key = "Coin", .type = Type::Int, .intValue = -200}, "Coin\tint\t-200"},
      {{.key = "CamSX", .type = Type::Float, .floatValue = 0.6f}, "CamSX\tfloat\t0.6"},
      {{.key = "SFX", .type = Type::Float, .floatValue = 1.0f}, "SFX\tfloat\t1"},
      {{.key = "beforeTime", .type = Type::String, .stringValue = "1700000000000"},
       "beforeTime\tstring\t1700000000000"},
      {{.key = "e", .type = Type::String}, "e\tstring\t"},
      // Separators inside the text would break the listing into more lines or columns.
      {{.key = "a\tb", .type = Type::String, .stringValue = "x\ny\r\\z"},
       "a\\tb\tstring\tx\\ny\\r\\\\z"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatEntry(c.entry), c.line);
}

}  // namespace
}  // namespace zf
