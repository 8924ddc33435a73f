/*
 * Drops lines below a shared level and hands the rest to one replaceable sink. The three named
 * calls all go through write, so filtering and sink lookup happen in one place.
 */
#include "core/log/Log.h"

#include <cstdio>

namespace zf::Log {
namespace {
// Process-wide: one program writes one log, whatever the number of engines in it.
LogLevel gLevel = LogLevel::Info;
// Function-local, so the sink is built on first use, even when another file's static initialiser
// logs.
LogSink& sink() {
  static LogSink s = &stderrSink;
  return s;
}
}  // namespace

void write(LogLevel lvl, std::string_view line) {
  if (lvl < gLevel) return;
  // An empty sink discards lines; calling an empty std::function would throw.
  if (auto& s = sink()) s(lvl, line);
}
void info(std::string_view line) {
  write(LogLevel::Info, line);
}
void warning(std::string_view line) {
  write(LogLevel::Warning, line);
}
void error(std::string_view line) {
  write(LogLevel::Error, line);
}

void setLevel(LogLevel lvl) {
  gLevel = lvl;
}
LogLevel level() {
  return gLevel;
}

// Matching is case-sensitive, and `out` keeps its value on failure.
bool parseLevel(std::string_view text, LogLevel& out) {
  if (text == "info")
    out = LogLevel::Info;
  else if (text == "warning")
    out = LogLevel::Warning;
  else if (text == "error")
    out = LogLevel::Error;
  else
    return false;
  return true;
}

LogSink setSink(LogSink s) {
  LogSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

void stderrSink(LogLevel lvl, std::string_view line) {
  const char* prefix = lvl == LogLevel::Error     ? "[error] "
                       : lvl == LogLevel::Warning ? "[warning] "
                                                  : "";
  // A string_view need not be null-terminated, so the precision bounds the read.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

}  // namespace zf::Log
