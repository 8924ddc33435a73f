/*
 * Converts between ticks and calendar fields. Building a date counts days from 1970 and adds the
 * time of day; reading one splits the ticks into a day number and a second of the day, then turns
 * the day number back into year, month and day. Divisions round down, so dates before 1970 work as
 * well.
 */
#include "core/time/DateTime.h"

#include <cmath>

namespace zf {

namespace {
// Days from 1970-01-01 to a civil date and back (Howard Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // January and February count to the year before, which puts the leap day at a year's end.
  // 1970-01-01 becomes year 1969, era 4, day 135080 of that era, and the result is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy =
      (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  int month;
  int day;
};

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// Rounds toward minus infinity where plain division rounds toward zero: -1 / 7 gives -1 here, not
// 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::int64_t days(const DateTime& t) {
  return floorDiv(t.ticks, DateTime::kTicksPerDay);
}

std::int64_t secondOfDay(const DateTime& t) {
  // One tick before 1970 lies in day -1, which leaves second 86399, not a negative one.
  return (t.ticks - days(t) * DateTime::kTicksPerDay) / DateTime::kTicksPerSecond;
}
}  // namespace

DateTime DateTime::fromSeconds(double seconds) {
  return DateTime{static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond))};
}

DateTime DateTime::civil(int year, int month, int day, int hour, int minute, int second) {
  // Months outside 1-12 carry into the year first.
  std::int64_t y = year + floorDiv(month - 1, 12);
  // Month 13 becomes month 1 of the next year, month 0 becomes month 12 of the year before.
  const int m = static_cast<int>(month - 1 - floorDiv(month - 1, 12) * 12) + 1;
  // Counting on from the first of the month lets days carry: day 0 is the last day of the previous
  // month.
  const std::int64_t d = daysFromCivil(y, m, 1) + day - 1;
  const std::int64_t s =
      d * 86'400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
  return DateTime{s * kTicksPerSecond};
}

int DateTime::year() const {
  return static_cast<int>(civilFromDays(days(*this)).year);
}
int DateTime::month() const {
  return civilFromDays(days(*this)).month;
}
int DateTime::day() const {
  return civilFromDays(days(*this)).day;
}
int DateTime::hour() const {
  return static_cast<int>(secondOfDay(*this) / 3600);
}
int DateTime::minute() const {
  return static_cast<int>(secondOfDay(*this) / 60 % 60);
}
int DateTime::second() const {
  return static_cast<int>(secondOfDay(*this) % 60);
}

int DateTime::dayOfWeek() const {
  // 1970-01-01 was a Thursday.
  const std::int64_t d = days(*this) + 4;
  return static_cast<int>(d - floorDiv(d, 7) * 7);
}

DateTime DateTime::addSeconds(double seconds) const {
  return DateTime{ticks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond))};
}

}  // namespace zf
