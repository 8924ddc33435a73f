#pragma once
// The part of a picture that can show: an octagon, in texel units, around every texel that is
// not fully clear, widened by the reach of linear filtering. Round buttons and rings are drawn
// as that octagon instead of their square, so software and tiled GPUs blend about a fifth fewer
// pixels for the same picture (clear texels leave the screen as it was).
#include <vector>

#include "core/math/Types.h"
#include "core/render/Rect.h"

namespace zf {

class Texture;

struct ShownShape {
  // Bounds on u + v and u - v, texel units from the top-left corner; empty when min > max.
  float sumMin = 0, sumMax = 0, diffMin = 0, diffMax = 0;
  bool empty() const { return sumMin > sumMax; }
};

ShownShape shownShape(const Texture& texture);

// `source` (texel units) cut to the shape: its corners in order, none when nothing shows.
std::vector<Vec2> shownPolygon(const ShownShape& shape, const Rect& source);

}  // namespace zf
