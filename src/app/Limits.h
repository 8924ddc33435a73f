#pragma once
// The ranges of the numbers that come in from outside the game: the command line, the console
// and recordings. One rule per kind of value, so that a frame time is the same frame time
// whichever door it comes through. Each check answers what is wrong ("" when the value fits),
// as the tail of an error line: "--dt: " + checkFrameTime(v).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/log/ErrorText.h"

namespace zf {

// A fixed frame time, in seconds.
constexpr double kMinFrameTime = 1e-4, kMaxFrameTime = 1.0;
// Frames one run (a --frames limit, a console `frames`/`wait`, a recording) may ask for:
// about 19 days at 60 frames a second, far past any test and still a bounded loop.
constexpr std::int64_t kMaxFrames = 100'000'000;
// Game time a run may ask for, in seconds (--seconds, --at, `wait`).
constexpr double kMaxSeconds = 1e7;
// The game clock's time scale (0 pauses).
constexpr double kMaxTimeScale = 100;
// A console axis value (sticks give -1 to 1, the mouse its motion).
constexpr double kMaxAxis = 1000;
// A --script file is a list of commands.
constexpr std::size_t kMaxScriptBytes = 1u << 20;

std::string checkFrameTime(double seconds);
std::string checkFrames(double frames);
std::string checkSeconds(double seconds);
std::string checkTimeScale(double scale);
std::string checkAxis(double value);

// A number written in full ("1e3" and " 1" refused for integers); nothing when the text is not
// one.
std::optional<double> parseNumber(std::string_view text);
// Decimal digits only (a build index rather than a scene name).
bool isDecimal(std::string_view text);
// A build index or other count: decimal digits only, and no larger than `max`.
std::optional<std::uint64_t> parseCount(std::string_view text, std::uint64_t max);

}  // namespace zf
