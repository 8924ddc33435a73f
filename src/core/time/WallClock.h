#pragma once
// The device's wall clock: the current instant and the local time zone, which calendar answers
// read (engine().wallClock()). The program installs the system's, or one set from the command
// line (--now, --tz); tests set their own. Main thread only.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/time/DateTime.h"

namespace zf {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Now, in 100 ns ticks since 1970-01-01 00:00:00 UTC.
  virtual std::int64_t nowTicks() const = 0;
  // The local zone's offset from UTC at an instant (ticks since the Unix epoch), in seconds,
  // east positive.
  virtual int utcOffsetSeconds(std::int64_t unixTicks) const = 0;

  // The local date and time at an instant, and now.
  DateTime local(std::int64_t unixTicks) const;
  DateTime localNow() const { return local(nowTicks()); }
};

// The system's clock and zone.
class SystemWallClock final : public WallClock {
 public:
  std::int64_t nowTicks() const override;
  int utcOffsetSeconds(std::int64_t unixTicks) const override;
};

// A clock set to an instant that runs on from there in real time, in a zone of fixed offset (or
// the system's zone when none is given).
class SetWallClock final : public WallClock {
 public:
  SetWallClock(std::optional<std::int64_t> startTicks, std::optional<int> utcOffsetSeconds);
  std::int64_t nowTicks() const override;
  int utcOffsetSeconds(std::int64_t unixTicks) const override;
  void set(std::int64_t unixTicks);

 private:
  std::optional<std::int64_t> m_start;
  std::int64_t m_startedAt = 0;  // the system clock's ticks when m_start was set
  std::optional<int> m_offset;
  SystemWallClock m_system;
};

// "2025-01-26T10:00:00+08:00" (ISO 8601 with "Z" or an offset, optional fraction of a second,
// a space allowed for the "T") or Unix seconds ("1737856800"). The instant, and the offset the
// text was written in (none for Unix seconds). Nothing for any other text.
struct ParsedInstant {
  std::int64_t unixTicks = 0;
  std::optional<int> utcOffsetSeconds;
};
std::optional<ParsedInstant> parseInstant(std::string_view text);
// "+08:00", "+0800", "+8", "-05:30", "Z" or "UTC", within ±14 hours. Nothing otherwise.
std::optional<int> parseUtcOffset(std::string_view text);

}  // namespace zf
