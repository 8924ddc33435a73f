#pragma once
// Inline markup of text labels, parsed into runs of one style:
//   <b>...</b>                bold
//   <color=NAME>...</color>   a colour by name ("red", "green"...) or "#RRGGBB" / "#RRGGBBAA"
// Tags nest; a closing tag ends the innermost open tag of its kind. A tag left open lasts to the
// end of the text. Anything else between angle brackets (unknown tags, a bad colour, a closing
// tag with nothing open) is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "core/math/Types.h"

namespace zf {

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Neighbouring runs of the same style are merged; empty runs are dropped.
std::vector<TextRun> parseMarkup(std::string_view text, Color baseColor, bool baseBold = false);

// The text without its tags (what the runs spell).
std::string plainText(std::string_view text);

}  // namespace zf
