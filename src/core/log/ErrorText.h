#pragma once
// Values echoed in error lines, cut to a short prefix with "…" so that a huge value (a 1 MB
// string in a file or a command) gives a line, not a page.
#include <cstddef>
#include <string>
#include <string_view>

namespace zf {

constexpr std::size_t kErrorValueChars = 60;

// The value, cut at a character boundary after `max` bytes with "…".
std::string shortText(std::string_view value, std::size_t max = kErrorValueChars);
// The same in double quotes.
std::string quote(std::string_view value, std::size_t max = kErrorValueChars);
// A finished error line with every "quoted" part cut as quote() does.
std::string shortenQuoted(std::string_view line, std::size_t max = kErrorValueChars);
// An error line "FILE: OBJECT: FIELD: what" with its quoted values cut as above and each of its
// parts cut to 200 bytes (a huge object name or key is not quoted).
std::string shortErrorLine(std::string_view line);

}  // namespace zf
