/*
 * Tells the time in 100 ns ticks since the Unix epoch and parses instants and zone offsets from
 * text. WallClock::local shifts an instant by the zone offset that the subclass supplies.
 * SetWallClock leans on its SystemWallClock member for elapsed time, and for the zone when it was
 * given none. parseInstant hands the tail of a dated text to parseUtcOffset; both step a position
 * through the text and give nothing on malformed input.
 */
#include "core/time/WallClock.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <string>

namespace zf {

DateTime WallClock::local(std::int64_t unixTicks) const {
  return DateTime::fromTicks(unixTicks +
                             std::int64_t{utcOffsetSeconds(unixTicks)} * DateTime::kTicksPerSecond);
}

std::int64_t SystemWallClock::nowTicks() const {
  using namespace std::chrono;
  return duration_cast<duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>>(
             system_clock::now().time_since_epoch())
      .count();
}

int SystemWallClock::utcOffsetSeconds(std::int64_t unixTicks) const {
  // Division rounds towards zero, so a negative remainder steps down one second: tick -1 gives 0,
  // then -1, the second that holds it.
  std::int64_t seconds = unixTicks / DateTime::kTicksPerSecond;
  if (unixTicks % DateTime::kTicksPerSecond < 0) --seconds;
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  return static_cast<int>(tm.tm_gmtoff);
}

SetWallClock::SetWallClock(std::optional<std::int64_t> startTicks,
                           std::optional<int> utcOffsetSeconds)
    : m_offset(utcOffsetSeconds) {
  if (startTicks) set(*startTicks);
}

void SetWallClock::set(std::int64_t unixTicks) {
  // The two are a pair: nowTicks adds the system time passed since m_startedAt, so both must
  // change together. Set to 1000 when the system reads 5000, the clock gives 1300 at 5300.
  m_start = unixTicks;
  m_startedAt = m_system.nowTicks();
}

std::int64_t SetWallClock::nowTicks() const {
  if (!m_start) return m_system.nowTicks();
  return *m_start + (m_system.nowTicks() - m_startedAt);
}

int SetWallClock::utcOffsetSeconds(std::int64_t unixTicks) const {
  return m_offset ? *m_offset : m_system.utcOffsetSeconds(unixTicks);
}

namespace {
// Reads exactly `n` digits at `pos`.
bool digits(std::string_view s, std::size_t& pos, std::size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += n;
  return true;
}

// Steps past c when it is next, else leaves pos alone, so a caller can ignore the result to make c
// optional.
bool literal(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

constexpr int kMaxOffset = 14 * 3600;
}  // namespace

std::optional<int> parseUtcOffset(std::string_view s) {
  if (s == "Z" || s == "UTC") return 0;
  if (s.size() < 2 || (s[0] != '+' && s[0] != '-')) return std::nullopt;
  const int sign = s[0] == '-' ? -1 : 1;
  std::size_t pos = 1;
  int hours = 0, minutes = 0;
  // A lone hour digit is accepted just in the two-character form: "+8" passes, "+8:00" fails.
  if (s.size() == 2) {
    if (!digits(s, pos, 1, hours)) return std::nullopt;
  } else if (!digits(s, pos, 2, hours)) {
    return std::nullopt;
  }
  if (pos < s.size()) {
    literal(s, pos, ':');
    if (!digits(s, pos, 2, minutes) || pos != s.size()) return std::nullopt;
  }
  if (minutes >= 60) return std::nullopt;
  const int offset = sign * (hours * 3600 + minutes * 60);
  // Catches large hours too, which have no check of their own: "+14:30" is 52200 s, past 50400.
  if (offset > kMaxOffset || offset < -kMaxOffset) return std::nullopt;
  return offset;
}

std::optional<ParsedInstant> parseInstant(std::string_view s) {
  // Unix seconds: digits, perhaps signed.
  {
    std::int64_t seconds = 0;
    // A date such as 2025-01-26 stops at its first dash, short of the end, and falls through to
    // the date parser.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seconds);
    if (ec == std::errc{} && end == s.data() + s.size() && !s.empty()) {
      constexpr std::int64_t kLimit = INT64_MAX / DateTime::kTicksPerSecond;
      if (seconds > kLimit || seconds < -kLimit) return std::nullopt;
      return ParsedInstant{seconds * DateTime::kTicksPerSecond, std::nullopt};
    }
  }
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!digits(s, pos, 4, year) || !literal(s, pos, '-') || !digits(s, pos, 2, month) ||
      !literal(s, pos, '-') || !digits(s, pos, 2, day))
    return std::nullopt;
  if (!literal(s, pos, 'T') && !literal(s, pos, ' ')) return std::nullopt;
  if (!digits(s, pos, 2, hour) || !literal(s, pos, ':') || !digits(s, pos, 2, minute))
    return std::nullopt;
  if (literal(s, pos, ':') && !digits(s, pos, 2, second)) return std::nullopt;
  std::int64_t fraction = 0;  // ticks
  if (literal(s, pos, '.') || literal(s, pos, ',')) {
    // Each digit is worth a tenth of the one before: ".25" adds 2 * 1000000 + 5 * 100000 = 2500000
    // ticks. Digits finer than a tick are read and dropped.
    std::int64_t scale = DateTime::kTicksPerSecond;
    const std::size_t first = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      if (scale > 1) {
        scale /= 10;
        fraction += (s[pos] - '0') * scale;
      }
      ++pos;
    }
    if (pos == first) return std::nullopt;
  }
  // The offset must fill the rest of the text, so a time without a zone is refused.
  const auto offset = parseUtcOffset(s.substr(pos));
  if (!offset) return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  const DateTime wall = DateTime::civil(year, month, day, hour, minute, second);
  if (wall.day() != day) return std::nullopt;  // 2025-02-30 and the like
  // Local time minus the offset is UTC: 10:00 at +08:00 gives 02:00.
  return ParsedInstant{wall.ticks + fraction - std::int64_t{*offset} * DateTime::kTicksPerSecond,
                       *offset};
}

}  // namespace zf
