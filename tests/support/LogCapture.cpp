/*
 * Routes the log into m_lines by installing its own sink, and searches those lines on request.
 */
#include "support/LogCapture.h"

namespace zf::test {

LogCapture::LogCapture() {
  // The sink captures `this`, so it must be gone before the object is; the destructor puts
  // m_previous back.
  m_previous = Log::setSink([this](LogLevel level, std::string_view text) {
    m_lines.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  Log::setSink(std::move(m_previous));
}

std::vector<std::string> LogCapture::errors() const {
  std::vector<std::string> out;
  for (const auto& l : m_lines)
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}

bool LogCapture::contains(const std::string& fragment) const {
  for (const auto& l : m_lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace zf::test
