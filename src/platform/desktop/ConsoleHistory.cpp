/*
 * Keeps entered lines in a list, with a cursor that older() and newer() move within its bounds.
 */
#include "platform/desktop/ConsoleHistory.h"

namespace zf {

void ConsoleHistory::add(const std::string& line) {
  if (line.find_first_not_of(" \t") != std::string::npos &&
      (m_lines.empty() || m_lines.back() != line)) {
    m_lines.push_back(line);
    if (m_lines.size() > kMaxLines) m_lines.erase(m_lines.begin());
  }
  // Blank and repeated lines also reset the cursor, so the next older() gives the newest line.
  m_cursor = m_lines.size();
}

std::string ConsoleHistory::older() {
  if (m_lines.empty()) return {};
  if (m_cursor > 0) --m_cursor;
  return m_lines[m_cursor];
}

std::string ConsoleHistory::newer() {
  if (m_cursor < m_lines.size()) ++m_cursor;
  return m_cursor < m_lines.size() ? m_lines[m_cursor] : std::string();
}

}  // namespace zf
