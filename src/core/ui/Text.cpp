/*
 * Gives a label its styled runs for drawing and swaps its string for the key's row in the stored
 * language.
 */
#include "core/ui/Text.h"

#include "core/object/World.h"
#include "core/scene/Project.h"

namespace zf {

ZF_ENUM(TextAnchor, {{"UpperLeft", 0},
                     {"UpperCenter", 1},
                     {"UpperRight", 2},
                     {"MiddleLeft", 3},
                     {"MiddleCenter", 4},
                     {"MiddleRight", 5},
                     {"LowerLeft", 6},
                     {"LowerCenter", 7},
                     {"LowerRight", 8}});
ZF_ENUM(FontStyle, {{"Normal", 0}, {"Bold", 1}});

ZF_REGISTER(Text) {
  r.field("text", &Text::text)
      .field("key", &Text::key)
      .field("fontSize", &Text::fontSize)
      .field("fontStyle", &Text::fontStyle)
      .field("alignment", &Text::alignment)
      .field("richText", &Text::richText);
}

std::vector<TextRun> Text::runs() const {
  const bool bold = fontStyle == FontStyle::Bold;
  // With markup off, the string is one run in the label's own colour and weight, and an empty
  // string gives no run.
  if (!richText) {
    if (text.empty()) return {};
    return {TextRun{text, color, bold}};
  }
  return parseMarkup(text, color, bold);
}

void Text::translate() {
  if (key.empty()) return;
  const Backends& b = world().backends();
  const TextTable& table = b.project ? b.project->texts : TextTable::builtIn();
  // The test has to come before the assignment, because it compares the current string with the
  // key's texts to spot one set by code.
  if (table.isTextOf(key, text)) text = table.text(key, table.languageIn(b.prefs));
}

}  // namespace zf
