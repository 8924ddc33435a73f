/*
 * Bounds a texture's visible texels along both diagonals and cuts source rectangles to those
 * bounds. shownShape scans the alpha for the four limits; shownPolygon then clips the rectangle
 * against each in turn with cut.
 */
#include "platform/desktop/ShownShape.h"

#include <algorithm>
#include <limits>

#include "core/render/Texture.h"

namespace zf {

namespace {
// Linear filtering reads texels up to one texel away on each axis: two on a diagonal.
constexpr float kReach = 2.5f;

// Keeps the part of `polygon` where a * u + b * v <= c.
std::vector<Vec2> cut(const std::vector<Vec2>& polygon, float a, float b, float c) {
  std::vector<Vec2> out;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = polygon[i], q = polygon[(i + 1) % n];
    const float dp = a * p.x + b * p.y - c, dq = a * q.x + b * q.y - c;
    // A corner exactly on the line is kept here and skipped by the strict test below, so it is not
    // added twice.
    if (dp <= 0) out.push_back(p);
    if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
      // dp and dq have opposite signs, so the divisor is never zero: dp = -1 and dq = 3 give t =
      // 0.25.
      const float t = dp / (dp - dq);
      out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
  }
  return out;
}
}  // namespace

ShownShape shownShape(const Texture& texture) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Starts inverted, so a fully clear texture leaves min above max, which empty() reports.
  ShownShape s{inf, -inf, inf, -inf};
  const auto& px = texture.pixels();
  const int w = texture.width();
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < w; ++x) {
      if (px[(static_cast<std::size_t>(y) * w + x) * 4 + 3] == 0) continue;
      const float cx = x + 0.5f, cy = y + 0.5f;
      s.sumMin = std::min(s.sumMin, cx + cy - kReach);
      s.sumMax = std::max(s.sumMax, cx + cy + kReach);
      s.diffMin = std::min(s.diffMin, cx - cy - kReach);
      s.diffMax = std::max(s.diffMax, cx - cy + kReach);
    }
  return s;
}

std::vector<Vec2> shownPolygon(const ShownShape& shape, const Rect& source) {
  if (shape.empty()) return {};
  std::vector<Vec2> p = {{source.x, source.y},
                         {source.x + source.width, source.y},
                         {source.x + source.width, source.y + source.height},
                         {source.x, source.y + source.height}};
  p = cut(p, 1, 1, shape.sumMax);
  // Lower bounds go in negated: u + v >= sumMin becomes -u - v <= -sumMin.
  p = cut(p, -1, -1, -shape.sumMin);
  p = cut(p, 1, -1, shape.diffMax);
  p = cut(p, -1, 1, -shape.diffMin);
  // Fewer than three corners enclose no area.
  if (p.size() < 3) return {};
  return p;
}

}  // namespace zf
