/*
 * Turns a list of shape descriptions into a function that paints them over a texture. readLayers
 * parses and checks each entry into a Layer up front, and the function it returns relies on those
 * checks when it draws. Drawing copies the texture into a PaintBuffer, paints the layers in list
 * order, spreads colour into clear pixels and writes the result back. Painting knows a shape only
 * by its signed distance and its bounds, so a new shape needs both.
 */
#include "core/render/VectorDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/render/Description.h"
#include "core/scene/Assets.h"

namespace zf {

namespace {

// Limits coordinates and lengths, so the pixel bounds in paint() stay far inside the range of int
// when cast.
constexpr float kMaxCoordinate = 1 << 14;

enum class ShapeKind { Rect, Circle, Ellipse, Polygon, Line };

struct Layer {
  ShapeKind kind = ShapeKind::Rect;
  // Meaning depends on kind: x, y, width, height for a rect; centre and radius for a circle;
  // centre and two radii for an ellipse; both end points for a line. A polygon uses points
  // instead.
  float v[4] = {0, 0, 0, 0};
  float radius = 0;  // rect corners
  float width = 1;   // line
  std::vector<Vec2> points;
  Color top{1, 1, 1, 1}, bottom{1, 1, 1, 1};
  float stroke = 0, grow = 0, soft = 1;
  bool clipped = false;
  Rect clip;
  bool erase = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;  // the shape's bounds, before growing

  float distance(float x, float y) const;
};

// Projects the point onto the segment and clamps to its ends, which gives lines round caps. From
// (0, 0) to (10, 0), the point (13, 4) clamps to t = 1 and measures 5. A segment of zero length
// counts as a point.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0;
  const float ex = px - (ax + dx * t), ey = py - (ay + dy * t);
  return std::sqrt(ex * ex + ey * ey);
}

// Signed distance to the shape's edge: negative inside.
float Layer::distance(float x, float y) const {
  float d = 0;
  switch (kind) {
    case ShapeKind::Rect: {
      const float hx = v[2] * 0.5f, hy = v[3] * 0.5f;
      const float r = std::min({radius, hx, hy});
      const float qx = std::abs(x - (v[0] + hx)) - (hx - r);
      const float qy = std::abs(y - (v[1] + hy)) - (hy - r);
      const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      // The root measures points beyond the rect shrunk by r, the min term points within it. For
      // [0, 0, 10, 10] without a radius, (13, 14) gives 3 and 4, so 5, while the centre gives -5.
      d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
      break;
    }
    case ShapeKind::Circle:
      d = std::hypot(x - v[0], y - v[1]) - v[2];
      break;
    case ShapeKind::Ellipse: {
      // Distance estimate from the gradient of the implicit form; close to exact near the edge,
      // which is all anti-aliasing needs.
      const float px = x - v[0], py = y - v[1];
      const float k0 = std::hypot(px / v[2], py / v[3]);
      const float k1 = std::hypot(px / (v[2] * v[2]), py / (v[3] * v[3]));
      // k1 is zero at the centre, where the smaller radius is the distance to the nearest edge.
      d = k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(v[2], v[3]);
      break;
    }
    case ShapeKind::Polygon: {
      float best = 1e30f;
      bool inside = false;
      // j starts at the last point, so the closing edge is included.
      for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[j], b = points[i];
        best = std::min(best, segmentDistance(x, y, a.x, a.y, b.x, b.y));
        // Toggles for each edge that a ray to the right crosses. The first test skips level edges,
        // so the division is never by zero, and counts a corner shared by two edges consistently.
        if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x)
          inside = !inside;
      }
      d = inside ? -best : best;
      break;
    }
    case ShapeKind::Line:
      d = segmentDistance(x, y, v[0], v[1], v[2], v[3]) - width * 0.5f;
      break;
  }
  d -= grow;
  // Runs after grow, so the outline lies inside the grown edge. With stroke 2, a distance of -1
  // stays -1, while -3 becomes max(-3, 1) = 1 and counts as outside.
  if (stroke > 0) d = std::max(d, -(d + stroke));
  return d;
}

void readNumbers(const DescriptionReader& r, const char* key, float* out, std::size_t n) {
  const Json& j = r.at(key);
  if (!j.is_array() || j.size() != n ||
      std::any_of(j.begin(), j.end(), [](const Json& e) { return !e.is_number(); }))
    r.fail(std::string(key) + ": expected " + std::to_string(n) + " numbers");
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = j[i].get<float>();
    // The negated test also refuses NaN, which a plain > would let through.
    if (!(std::abs(out[i]) <= kMaxCoordinate)) r.fail(std::string(key) + ": a number is too large");
  }
}

// Errors raised here carry no layer number; readLayers adds it. The bounds must enclose the whole
// shape, since paint() visits no pixels beyond them and its own margin.
Layer readLayer(const Json& j) {
  const DescriptionReader r(j, "", "",
                            {"rect", "circle", "ellipse", "polygon", "line", "radius", "width",
                             "color", "gradient", "stroke", "grow", "soft", "clip", "erase"});
  Layer l;
  int shapes = 0;
  for (const char* k : {"rect", "circle", "ellipse", "polygon", "line"})
    shapes += r.has(k) ? 1 : 0;
  if (shapes != 1) r.fail("expected one of rect, circle, ellipse, polygon or line");
  if (r.has("rect")) {
    l.kind = ShapeKind::Rect;
    readNumbers(r, "rect", l.v, 4);
    if (l.v[2] < 0 || l.v[3] < 0) r.fail("rect: a negative size");
    l.radius = r.number("radius", 0, 0, kMaxCoordinate);
    l.minX = l.v[0], l.minY = l.v[1], l.maxX = l.v[0] + l.v[2], l.maxY = l.v[1] + l.v[3];
  } else if (r.has("circle")) {
    l.kind = ShapeKind::Circle;
    readNumbers(r, "circle", l.v, 3);
    if (l.v[2] < 0) r.fail("circle: a negative radius");
    l.minX = l.v[0] - l.v[2], l.maxX = l.v[0] + l.v[2];
    l.minY = l.v[1] - l.v[2], l.maxY = l.v[1] + l.v[2];
  } else if (r.has("ellipse")) {
    l.kind = ShapeKind::Ellipse;
    readNumbers(r, "ellipse", l.v, 4);
    if (!(l.v[2] > 0 && l.v[3] > 0)) r.fail("ellipse: radii must be above 0");
    l.minX = l.v[0] - l.v[2], l.maxX = l.v[0] + l.v[2];
    l.minY = l.v[1] - l.v[3], l.maxY = l.v[1] + l.v[3];
  } else if (r.has("polygon")) {
    l.kind = ShapeKind::Polygon;
    const Json& p = r.at("polygon");
    if (!p.is_array() || p.size() < 3) r.fail("polygon: expected three or more [x, y] points");
    // Starts inside out, so the first point sets all four bounds.
    l.minX = l.minY = kMaxCoordinate;
    l.maxX = l.maxY = -kMaxCoordinate;
    for (const Json& e : p) {
      if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number())
        r.fail("polygon: expected three or more [x, y] points");
      const Vec2 point{e[0].get<float>(), e[1].get<float>()};
      if (!(std::abs(point.x) <= kMaxCoordinate && std::abs(point.y) <= kMaxCoordinate))
        r.fail("polygon: a number is too large");
      l.points.push_back(point);
      l.minX = std::min(l.minX, point.x), l.maxX = std::max(l.maxX, point.x);
      l.minY = std::min(l.minY, point.y), l.maxY = std::max(l.maxY, point.y);
    }
  } else {
    l.kind = ShapeKind::Line;
    readNumbers(r, "line", l.v, 4);
    l.width = r.number("width", 1, 0, kMaxCoordinate);
    // distance() takes off half the width, so the bounds of a line must include it.
    const float h = l.width * 0.5f;
    l.minX = std::min(l.v[0], l.v[2]) - h, l.maxX = std::max(l.v[0], l.v[2]) + h;
    l.minY = std::min(l.v[1], l.v[3]) - h, l.maxY = std::max(l.v[1], l.v[3]) + h;
  }
  if (r.has("width") && l.kind != ShapeKind::Line) r.fail("width: only lines have a width");
  if (r.has("radius") && l.kind != ShapeKind::Rect) r.fail("radius: only rects have a radius");
  if (r.has("color") && r.has("gradient")) r.fail("gradient: give either color or gradient");
  if (r.has("gradient")) {
    const Json& g = r.at("gradient");
    if (!g.is_array() || g.size() != 2) r.fail("gradient: expected [top colour, bottom colour]");
    // Wraps each colour as a description of its own, so both go through the same parsing as
    // "color".
    const Json top = {{"color", g[0]}}, bottom = {{"color", g[1]}};
    try {
      l.top = DescriptionReader(top, "", "", {"color"}).color("color", l.top);
      l.bottom = DescriptionReader(bottom, "", "", {"color"}).color("color", l.bottom);
    } catch (const AssetError& e) {
      r.fail(std::string("gradient: ") + e.what());
    }
  } else {
    l.top = l.bottom = r.color("color", l.top);
  }
  l.stroke = r.number("stroke", 0, 0, kMaxCoordinate);
  l.grow = r.number("grow", 0, -kMaxCoordinate, kMaxCoordinate);
  // paint() divides by soft, so it must stay above zero.
  l.soft = r.number("soft", 1, 0.01f, kMaxCoordinate);
  l.erase = r.flag("erase", false);
  if (r.has("clip")) {
    float c[4];
    readNumbers(r, "clip", c, 4);
    l.clipped = true;
    l.clip = {c[0], c[1], c[2], c[3]};
  }
  return l;
}

// Straight (not premultiplied) RGBA floats, row by row from the top.
class PaintBuffer {
 public:
  explicit PaintBuffer(const Texture& t) : m_w(t.width()), m_h(t.height()), m_px(4u * m_w * m_h) {
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) {
        const Color c = t.pixel(x, y);
        float* p = at(x, y);
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
  }

  void paint(const Layer& l) {
    // The fade ends soft / 2 beyond the grown edge, so this margin covers it with room to spare.
    const float reach = std::max(l.grow, 0.0f) + l.soft + 1;
    int x0 = static_cast<int>(std::floor(l.minX - reach)), x1 = static_cast<int>(l.maxX + reach);
    int y0 = static_cast<int>(std::floor(l.minY - reach)), y1 = static_cast<int>(l.maxY + reach);
    if (l.clipped) {
      x0 = std::max(x0, static_cast<int>(std::floor(l.clip.x)));
      y0 = std::max(y0, static_cast<int>(std::floor(l.clip.y)));
      x1 = std::min(x1, static_cast<int>(std::ceil(l.clip.x + l.clip.width)));
      y1 = std::min(y1, static_cast<int>(std::ceil(l.clip.y + l.clip.height)));
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, m_w - 1), y1 = std::min(y1, m_h - 1);
    const float span = l.maxY - l.minY + 2 * l.grow;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        if (l.clipped && !l.clip.contains({px, py})) continue;
        // Cover is half on the edge and falls from 1 to 0 over soft pixels. With soft 1 and a rect
        // starting at x = 4, pixel 3 (distance 0.5) gets 0 and pixel 4 (distance -0.5) gets 1, so
        // edges on whole pixels stay sharp.
        const float cover = std::clamp(0.5f - l.distance(px, py) / l.soft, 0.0f, 1.0f);
        if (cover <= 0) continue;
        // Runs over the grown height: for a rect at y = 4 with height 40, row 23 gives 19.5 / 40 =
        // 0.4875. A span of zero or less takes the top colour.
        const float g = span > 0 ? std::clamp((py - l.minY + l.grow) / span, 0.0f, 1.0f) : 0;
        const float c[4] = {
            l.top.r + (l.bottom.r - l.top.r) * g, l.top.g + (l.bottom.g - l.top.g) * g,
            l.top.b + (l.bottom.b - l.top.b) * g, l.top.a + (l.bottom.a - l.top.a) * g};
        blend(at(x, y), c, cover, l.erase);
      }
  }

  // Clear pixels take the colour of their painted neighbours (keeping alpha 0), so filtering
  // between a painted and a clear pixel keeps the painted colour.
  void bleed() {
    // Reads the old pixels and writes to a copy, so colour spreads by one pixel only, whatever the
    // scan order.
    std::vector<float> out = m_px;
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) {
        if (at(x, y)[3] > 0) continue;
        float sum[3] = {0, 0, 0}, weight = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= m_w || ny >= m_h) continue;
            const float* n = at(nx, ny);
            for (int k = 0; k < 3; ++k)
              sum[k] += n[k] * n[3];
            // Weighting by alpha keeps clear neighbours, and the pixel itself, out of the average.
            weight += n[3];
          }
        if (weight <= 0) continue;
        float* o = &out[4u * (static_cast<std::size_t>(y) * m_w + x)];
        for (int k = 0; k < 3; ++k)
          o[k] = sum[k] / weight;
      }
    m_px = std::move(out);
  }

  void store(Texture& t) const {
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) {
        const float* p = at(x, y);
        t.setPixel(x, y, {p[0], p[1], p[2], p[3]});
      }
  }

 private:
  // Lays c over d with straight alpha, so the sum is divided by the new alpha. White at 0.5 over
  // opaque black gives grey 0.5 with alpha 1; over a clear pixel it stays white with alpha 0.5.
  // Erasing only scales alpha down, so a colour with alpha 0.5 erases half.
  static void blend(float* d, const float* c, float cover, bool erase) {
    const float sa = std::clamp(c[3], 0.0f, 1.0f) * cover;
    if (erase) {
      d[3] *= 1 - sa;
      return;
    }
    const float da = d[3] * (1 - sa);
    const float a = sa + da;
    // A clear colour over a clear pixel would divide by zero below.
    if (a <= 0) return;
    for (int k = 0; k < 3; ++k)
      d[k] = (c[k] * sa + d[k] * da) / a;
    d[3] = a;
  }
  float* at(int x, int y) { return &m_px[4u * (static_cast<std::size_t>(y) * m_w + x)]; }
  const float* at(int x, int y) const {
    return &m_px[4u * (static_cast<std::size_t>(y) * m_w + x)];
  }

  // Must stay declared before m_px, whose size the constructor computes from them.
  int m_w, m_h;
  std::vector<float> m_px;
};

}  // namespace

std::function<void(Texture&)> readLayers(const DescriptionReader& r, const Json& layers) {
  if (!layers.is_array()) r.fail("layers: expected a list of shapes");
  std::vector<Layer> read;
  read.reserve(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    try {
      read.push_back(readLayer(layers[i]));
    } catch (const AssetError& e) {
      r.fail("layers[" + std::to_string(i) + "]: " + e.what());
    }
  }
  // The function owns the layers, so it can outlive the description and the reader, and it can run
  // on several textures.
  return [read = std::move(read)](Texture& t) {
    PaintBuffer canvas(t);
    for (const Layer& l : read)
      canvas.paint(l);
    // Needs the finished picture, since a later layer can still paint or erase a pixel.
    canvas.bleed();
    canvas.store(t);
  };
}

}  // namespace zf
