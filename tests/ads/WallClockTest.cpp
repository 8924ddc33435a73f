// The wall clock the calendar reads, and the texts --now and --tz take.
#include <gtest/gtest.h>

#include "core/engine/Engine.h"

namespace zf {
namespace {

constexpr std::int64_t kSecond = DateTime::kTicksPerSecond;

TEST(WallClockTest, InstantsAreISOWithAnOffsetOrUnixSeconds) {
  struct Case {
    const char* text;
    std::int64_t unixSeconds;
    std::optional<int> offset;
  };
  // The first four rows name one instant: 10:00 at +08:00, 02:00 UTC and 21:00 the day before at
  // -05:00 all give 1737856800. Seconds may be left out and a space may replace the T. A bare
  // number of seconds parses too, but leaves the offset empty.
  const Case good[] = {
      {"2025-01-26T10:00:00+08:00", 1737856800, 8 * 3600},
      {"2025-01-26T02:00:00Z", 1737856800, 0},
      {"2025-01-25T21:00:00-05:00", 1737856800, -5 * 3600},
      {"2025-01-26 10:00+0800", 1737856800, 8 * 3600},
      {"2024-02-29T00:00:00+00:00", 1709164800, 0},
      {"1737856800", 1737856800, std::nullopt},
      {"0", 0, std::nullopt},
  };
  for (const Case& c : good) {
    SCOPED_TRACE(c.text);
    const auto p = parseInstant(c.text);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->unixTicks, c.unixSeconds * kSecond);
    EXPECT_EQ(p->utcOffsetSeconds, c.offset);
  }
  // A fraction is kept in ticks: .25 adds a quarter of kSecond.
  EXPECT_EQ(parseInstant("2025-01-26T02:00:00.25Z")->unixTicks, 1737856800 * kSecond + kSecond / 4);
  for (const char* bad : {"", "2025-01-26T10:00:00", "2025-02-29T00:00:00Z", "2025-13-01T00:00Z",
                          "2025-01-26T24:00:00Z", "2025-01-26T10:00:00+15:00", "tomorrow",
                          "2025-01-26T10:00:00+08:00 ", "99999999999999999999"})
    EXPECT_FALSE(parseInstant(bad)) << bad;
}

TEST(WallClockTest, ZoneOffsets) {
  struct Case {
    const char* text;
    std::optional<int> seconds;
  };
  // The sign is required unless the text is Z or UTC, a lone hour digit may not be followed by
  // minutes, and 14 hours is the limit. "-05:30" applies its sign to the minutes too: -(18000 +
  // 1800) = -19800.
  for (const Case& c :
       {Case{"+08:00", 8 * 3600}, Case{"+0800", 8 * 3600}, Case{"+8", 8 * 3600},
        Case{"-05:30", -(5 * 3600 + 1800)}, Case{"Z", 0}, Case{"UTC", 0}, Case{"+14:00", 14 * 3600},
        Case{"+14:01", std::nullopt}, Case{"08:00", std::nullopt}, Case{"+8:00", std::nullopt},
        Case{"+08:60", std::nullopt}, Case{"", std::nullopt}})
    EXPECT_EQ(parseUtcOffset(c.text), c.seconds) << c.text;
}

TEST(WallClockTest, ASetClockRunsOnInItsZone) {
  // nowTicks() stays in UTC and only local() applies the zone: 02:00 UTC plus 8 hours reads 10:00.
  SetWallClock clock(1737856800 * kSecond, 8 * 3600);
  const std::int64_t now = clock.nowTicks();
  EXPECT_GE(now, 1737856800 * kSecond);
  EXPECT_LT(now, 1737856805 * kSecond);
  const DateTime local = clock.local(1737856800 * kSecond);
  EXPECT_EQ(local, DateTime::civil(2025, 1, 26, 10));
  EXPECT_EQ(local.dayOfWeek(), 0);  // Sunday
  EXPECT_EQ(local.year(), 2025);
  EXPECT_EQ(local.month(), 1);
  EXPECT_EQ(local.day(), 26);
  EXPECT_EQ(local.hour(), 10);

  // Without an instant it is the system's time.
  SetWallClock zoneOnly(std::nullopt, 0);
  EXPECT_NEAR(static_cast<double>(zoneOnly.nowTicks()),
              static_cast<double>(SystemWallClock().nowTicks()), 5.0 * kSecond);

  // The engine's clock is the system's until one is set.
  Engine engine;
  EXPECT_NEAR(static_cast<double>(engine.wallClock().nowTicks()),
              static_cast<double>(SystemWallClock().nowTicks()), 5.0 * kSecond);
  // The engine hands back this very object, so it has to outlive the engine; being declared
  // earlier, it is destroyed later.
  engine.setWallClock(clock);
  EXPECT_EQ(&engine.wallClock(), &clock);
}

TEST(WallClockTest, CivilDatesBeforeTheEpochAndAcrossLeapYears) {
  // Ticks count from the start of 1970 and go negative before it, so the last second of 1969 is
  // -kSecond.
  EXPECT_EQ(DateTime::civil(1969, 12, 31, 23, 59, 59).ticks, -kSecond);
  EXPECT_EQ(DateTime::civil(1969, 12, 31).dayOfWeek(), 3);  // Wednesday
  EXPECT_EQ(DateTime::civil(2000, 2, 29).day(), 29);
  EXPECT_EQ(DateTime::civil(2100, 2, 29).month(), 3);  // 2100 is no leap year
  // civil() carries a value out of range into the next unit, where parseInstant() refuses the same
  // month 13.
  EXPECT_EQ(DateTime::civil(2025, 13, 1), DateTime::civil(2026, 1, 1));
}

}  // namespace
}  // namespace zf
