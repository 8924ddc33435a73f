/*
 * Shortens error lines in two passes. shortErrorLine first trims the quoted values, then cuts each
 * part between ": " separators, so a long quoted value is reduced to its own limit before it can
 * use up its part's 200 bytes.
 */
#include "core/log/ErrorText.h"

namespace zf {

std::string shortText(std::string_view value, std::size_t max) {
  if (value.size() <= max) return std::string(value);
  // Never inside a UTF-8 sequence.
  std::size_t cut = max;
  // Continuation bytes have the form 10xxxxxx. With max 60 and a three-byte character starting at
  // byte 59, cut moves from 60 back to 59 and drops that character whole.
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
    --cut;
  return std::string(value.substr(0, cut)) + "…";
}

std::string quote(std::string_view value, std::size_t max) {
  return "\"" + shortText(value, max) + "\"";
}

std::string shortenQuoted(std::string_view line, std::size_t max) {
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    const auto open = line.find('"', i);
    if (open == std::string_view::npos) break;
    // The closing quote, past \" inside the value; an unclosed one runs to the end.
    std::size_t close = open + 1;
    while (close < line.size() && line[close] != '"')
      close += line[close] == '\\' ? 2 : 1;
    // A backslash as the last byte makes the loop step one past the end.
    close = std::min(close, line.size());
    out.append(line.substr(i, open - i));
    out += quote(line.substr(open + 1, close - open - 1), max);
    i = close + 1;
  }
  if (i < line.size()) out.append(line.substr(i));
  return out;
}

std::string shortErrorLine(std::string_view line) {
  const std::string quotedCut = shortenQuoted(line);
  std::string out;
  std::string_view rest = quotedCut;
  for (;;) {
    const auto sep = rest.find(": ");
    out += shortText(rest.substr(0, sep), 200);
    if (sep == std::string_view::npos) break;
    out += ": ";
    rest.remove_prefix(sep + 2);
  }
  return out;
}

}  // namespace zf
