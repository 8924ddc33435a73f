#pragma once
// Captures every log line while alive and puts the previous sink back afterwards.
#include <string>
#include <vector>

#include "core/log/Log.h"

namespace zf::test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return m_lines; }
  std::vector<std::string> errors() const;
  bool contains(const std::string& fragment) const;
  void clear() { m_lines.clear(); }

 private:
  std::vector<Line> m_lines;
  LogSink m_previous;
};

}  // namespace zf::test
