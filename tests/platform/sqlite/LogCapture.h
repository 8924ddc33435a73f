/*
 * Swaps in a log sink that stores each line with its level, in the order logged. The queries
 * return filtered copies, so a result stays valid after clear().
 */
#pragma once
// Collects the log lines written while it lives, then puts the previous sink back.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/log/Log.h"

namespace zf::prefs_test {

class LogCapture {
 public:
  LogCapture() {
    previous_ = Log::setSink([this](LogLevel level, std::string_view line) {
      lines_.emplace_back(level, std::string(line));
    });
  }
  // The sink lambda holds this object's address, so the object must stay where it was built.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // Each capture restores the sink it found, so nested captures must end in reverse order.
  ~LogCapture() { Log::setSink(std::move(previous_)); }

  std::vector<std::string> at(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, text] : lines_) {
      if (l == level) out.push_back(text);
    }
    return out;
  }
  std::vector<std::string> errors() const { return at(LogLevel::Error); }
  std::vector<std::string> warnings() const { return at(LogLevel::Warning); }
  void clear() { lines_.clear(); }

 private:
  LogSink previous_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace zf::prefs_test
