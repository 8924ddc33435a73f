#pragma once
// Where the styled runs of a text label go in its rect: lines break at "\n" only, each line is
// placed left, centred or right, and the block of lines top, middle or bottom, as the label's
// alignment says. Text may overflow its rect; the widget's clip rect cuts it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/render/Rect.h"
#include "core/ui/Markup.h"
#include "core/ui/Text.h"

namespace zf {

struct PlacedRun {
  std::string text;  // one line's piece, without "\n"
  Color color;
  bool bold = false;
  Vec2 position{0, 0};  // top-left, screen pixels
  float width = 0;
};

// The width in pixels of a text at a font size in pixels.
using MeasureText = std::function<float(std::string_view text, float pixelSize)>;

// Lines are `pixelSize` apart.
std::vector<PlacedRun> layoutText(const std::vector<TextRun>& runs, float pixelSize,
                                  TextAnchor alignment, const Rect& rect,
                                  const MeasureText& measure);

}  // namespace zf
