/*
 * Runs are first cut at newlines into lines of pieces, and only then are the lines measured and
 * placed, because a line's start depends on its whole width and the first line's top on the number
 * of lines.
 */
#include "platform/desktop/TextLayout.h"

namespace zf {

namespace {
// 0 left / top, 0.5 centre / middle, 1 right / bottom.
Vec2 anchorOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
      return {0, 0};
    case TextAnchor::UpperCenter:
      return {0.5f, 0};
    case TextAnchor::UpperRight:
      return {1, 0};
    case TextAnchor::MiddleLeft:
      return {0, 0.5f};
    case TextAnchor::MiddleCenter:
      return {0.5f, 0.5f};
    case TextAnchor::MiddleRight:
      return {1, 0.5f};
    case TextAnchor::LowerLeft:
      return {0, 1};
    case TextAnchor::LowerCenter:
      return {0.5f, 1};
    case TextAnchor::LowerRight:
      return {1, 1};
  }
  return {0, 0};
}
}  // namespace

std::vector<PlacedRun> layoutText(const std::vector<TextRun>& runs, float pixelSize,
                                  TextAnchor alignment, const Rect& rect,
                                  const MeasureText& measure) {
  // Split into lines of pieces.
  std::vector<std::vector<PlacedRun>> lines(1);
  for (const TextRun& run : runs) {
    std::string_view rest = run.text;
    while (true) {
      const auto nl = rest.find('\n');
      const std::string_view piece = rest.substr(0, nl);
      // An empty piece is dropped but its line still counts, so blank lines keep their height:
      // "a\n\nb" gives three lines and two placed runs.
      if (!piece.empty())
        lines.back().push_back({std::string(piece), run.color, run.bold, {0, 0}, 0});
      if (nl == std::string_view::npos) break;
      lines.emplace_back();
      rest = rest.substr(nl + 1);
    }
  }
  const Vec2 a = anchorOf(alignment);
  const float blockHeight = pixelSize * static_cast<float>(lines.size());
  // For a block taller than the rect the difference is negative: 60 pixels of text in a rect 40
  // high starts 10 above it when centred and 20 above when at the bottom.
  float y = rect.y + (rect.height - blockHeight) * a.y;
  std::vector<PlacedRun> out;
  for (auto& line : lines) {
    float lineWidth = 0;
    for (PlacedRun& p : line) {
      p.width = measure(p.text, pixelSize);
      lineWidth += p.width;
    }
    float x = rect.x + (rect.width - lineWidth) * a.x;
    for (PlacedRun& p : line) {
      p.position = {x, y};
      x += p.width;
      out.push_back(std::move(p));
    }
    y += pixelSize;
  }
  return out;
}

}  // namespace zf
