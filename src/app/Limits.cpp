/*
 * Checks numbers that arrive as text or from outside the game: the parsers must consume the whole
 * text, and the range checks return an empty string or the tail of an error message.
 */
#include "app/Limits.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zf {

namespace {
// %g keeps six significant digits, so the frame limit prints as 1e+08.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// "" when v is finite and in [lo, hi], else what it should be.
std::string within(double v, double lo, double hi, std::string_view what) {
  // NaN and infinities are refused too. A frame time of 2 gives "a frame time in seconds from
  // 0.0001 to 1, not 2".
  if (std::isfinite(v) && v >= lo && v <= hi) return {};
  return std::string(what) + " from " + number(lo) + " to " + number(hi) + ", not " + number(v);
}
}  // namespace

std::string checkFrameTime(double seconds) {
  return within(seconds, kMinFrameTime, kMaxFrameTime, "a frame time in seconds");
}

// Fractions pass; the console rounds them down.
std::string checkFrames(double frames) {
  return within(frames, 0, static_cast<double>(kMaxFrames), "a number of frames");
}

std::string checkSeconds(double seconds) {
  return within(seconds, 0, kMaxSeconds, "a number of seconds");
}

std::string checkTimeScale(double scale) {
  return within(scale, 0, kMaxTimeScale, "a time scale");
}

std::string checkAxis(double value) {
  return within(value, -kMaxAxis, kMaxAxis, "an axis value");
}

std::optional<double> parseNumber(std::string_view text) {
  double v = 0;
  const char* end = text.data() + text.size();
  // Leading blanks and a plus sign are refused, and trailing text leaves ptr short of the end.
  const auto r = std::from_chars(text.data(), end, v);
  // from_chars refuses "inf"/"nan" only in some spellings: the range checks refuse the rest.
  if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return v;
}

bool isDecimal(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<std::uint64_t> parseCount(std::string_view text, std::uint64_t max) {
  std::uint64_t v = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  // A minus sign or a value beyond 64 bits fails in from_chars; max itself is accepted.
  if (text.empty() || r.ec != std::errc() || r.ptr != end || v > max) return std::nullopt;
  return v;
}

}  // namespace zf
