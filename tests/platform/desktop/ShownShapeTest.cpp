// The part of a picture that can show: clear texels are left out, nothing a filter reaches is.
#include <gtest/gtest.h>

#include <cmath>

#include "core/render/Texture.h"
#include "platform/desktop/ShownShape.h"

namespace zf {
namespace {

// Whether (u, v) lies in the convex polygon (either winding).
bool inside(const std::vector<Vec2>& poly, Vec2 p) {
  float sign = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (std::abs(c) < 1e-4f) continue;
    if (sign == 0) sign = c;
    if ((c > 0) != (sign > 0)) return false;
  }
  return true;
}

float area(const std::vector<Vec2>& poly) {
  float a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::abs(a) / 2;
}

Texture disc(int size, float radius) {
  Texture t("disc", size, size, {0, 0, 0, 0});
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) < radius)
        t.setPixel(x, y, {1, 1, 1, 0.5f});
  return t;
}

TEST(ShownShapeTest, ADiscLosesItsCornersButNoTexelAFilterReaches) {
  const Texture t = disc(64, 31);
  const Rect whole{0, 0, 64, 64};
  const auto poly = shownPolygon(shownShape(t), whole);
  ASSERT_EQ(poly.size(), 8u);
  EXPECT_LT(area(poly), 0.86f * 64 * 64);
  // Every point a linear filter gives some colour lies inside.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      if (t.pixel(x, y).a <= 0) continue;
      for (const Vec2 d : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        const Vec2 p{std::clamp(x + 0.5f + d.x, 0.0f, 64.0f),
                     std::clamp(y + 0.5f + d.y, 0.0f, 64.0f)};
        EXPECT_TRUE(inside(poly, p)) << x << "," << y;
      }
    }
}

TEST(ShownShapeTest, FullClearAndPartPictures) {
  Texture full("full", 8, 4, {1, 0, 0, 1});
  Texture clear("clear", 8, 4, {1, 1, 1, 0});
  const Rect rect{0, 0, 8, 4};
  const auto fullPoly = shownPolygon(shownShape(full), rect);
  EXPECT_EQ(fullPoly.size(), 4u);
  EXPECT_FLOAT_EQ(area(fullPoly), 32);
  EXPECT_TRUE(shownPolygon(shownShape(clear), rect).empty());
  // A sprite's rect far from the only coloured texel shows nothing; one around it shows.
  Texture dot("dot", 32, 32, {0, 0, 0, 0});
  dot.setPixel(2, 2, {1, 1, 1, 1});
  EXPECT_TRUE(shownPolygon(shownShape(dot), {16, 16, 16, 16}).empty());
  EXPECT_FALSE(shownPolygon(shownShape(dot), {0, 0, 8, 8}).empty());
}

}  // namespace
}  // namespace zf
