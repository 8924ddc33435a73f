#pragma once
// The engine's log: plain lines at three levels. Lines go to stderr by default; a test or the
// console can install a sink to capture them. Main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace zf {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Log {
void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);
void write(LogLevel level, std::string_view line);

// Lines below this level are dropped before they reach any sink.
void setLevel(LogLevel level);
LogLevel level();
// Parses "info" / "warning" / "error"; false when the text names no level.
bool parseLevel(std::string_view text, LogLevel& out);

// Replaces the sink; returns the previous one so a scope can put it back.
LogSink setSink(LogSink sink);
// The default sink: "[warning] text" style lines on stderr (info lines without a prefix).
void stderrSink(LogLevel level, std::string_view line);
}  // namespace Log

}  // namespace zf
