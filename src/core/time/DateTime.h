#pragma once
// A date and time as a clock face shows it, without a zone: ticks of 100 ns counted from
// 1970-01-01 00:00:00 on the same wall clock. Converting an instant to a DateTime needs the
// zone's offset (WallClock::local); everything else here is plain calendar arithmetic on the
// proleptic Gregorian calendar.
#include <compare>
#include <cstdint>

namespace zf {

struct DateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  std::int64_t ticks = 0;

  static DateTime fromTicks(std::int64_t ticks) { return DateTime{ticks}; }
  static DateTime fromSeconds(double seconds);
  // month 1-12, day 1-31; out-of-range parts carry over as in plain arithmetic.
  static DateTime civil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  int year() const;
  int month() const;  // 1-12
  int day() const;    // 1-31
  int hour() const;
  int minute() const;
  int second() const;
  int dayOfWeek() const;  // 0 Sunday ... 6 Saturday
  // Seconds from 1970-01-01 00:00:00 of this wall clock, with the fraction.
  double totalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }

  DateTime addSeconds(double seconds) const;
  DateTime addTicks(std::int64_t t) const { return DateTime{ticks + t}; }

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace zf
