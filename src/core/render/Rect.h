#pragma once
// A rectangle in pixels: GUI rects from the screen's top-left corner (y down), sprite rects from
// a texture's top-left pixel.
#include "core/math/Types.h"

namespace zf {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace zf
