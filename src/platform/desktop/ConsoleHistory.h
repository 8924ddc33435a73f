#pragma once
// The lines entered in the console overlay, walked with the up and down keys as a shell does:
// up goes to older lines, down back toward the newest and then to an empty line. A line equal
// to the one before it is kept once.
#include <cstddef>
#include <string>
#include <vector>

namespace zf {

class ConsoleHistory {
 public:
  static constexpr std::size_t kMaxLines = 200;

  // Adds a line and goes back to the end (nothing for a blank line).
  void add(const std::string& line);
  // The line to show after up / down; up at the oldest stays there, down past the newest gives
  // an empty line.
  std::string older();
  std::string newer();
  const std::vector<std::string>& lines() const { return m_lines; }

 private:
  std::vector<std::string> m_lines;
  std::size_t m_cursor = 0;  // m_lines.size(): past the newest
};

}  // namespace zf
