/*
 * Builds a Texture from a JSON description. The keys shared by the shapes are read and
 * range-checked first, and combinations that contradict each other are refused. Control then
 * splits by shape: a solid is only a fill, a drawing passes its layers to readLayers, noise blends
 * two colours, and the other shapes share one loop that tests each pixel's centre.
 */
#include "core/render/TextureDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/math/Math.h"
#include "core/render/Description.h"
#include "core/render/MeshPrimitives.h"
#include "core/render/VectorDrawing.h"

namespace zf {

namespace {
constexpr int kMaxSide = 2048;
}  // namespace

Texture drawTexture(const Json& d, const std::string& name, const std::string& kind) {
  DescriptionReader r(
      d, kind, name,
      {"shape", "size", "width", "height", "color", "background", "thickness", "gap", "length",
       "dot", "seed", "frequency", "octaves", "contrast", "layers"});
  const std::string shape = r.text("shape", "solid");
  if (shape != "solid" && shape != "crosshair" && shape != "circle" && shape != "ring" &&
      shape != "frame" && shape != "noise" && shape != "glow" && shape != "drawing")
    r.fail("shape: expected solid, crosshair, circle, ring, frame, noise, glow or drawing, got \"" +
           shape + "\"");
  // Both sides are booleans, so one comparison refuses a drawing without layers as well as layers
  // on another shape.
  if (r.has("layers") != (shape == "drawing"))
    r.fail("layers: a drawing, and only a drawing, has layers");
  if (shape == "noise" && (r.has("width") || r.has("height")))
    r.fail("size: a noise picture is square (give size)");
  if (r.has("size") && (r.has("width") || r.has("height")))
    r.fail("size: give either size or width and height");
  const int size = r.integer("size", shape == "solid" ? 4 : 64, 1, kMaxSide);
  // size is the fallback for each side: width 96 alone gives 96 x 64, or 96 x 4 for a solid.
  const int w = r.integer("width", size, 1, kMaxSide);
  const int h = r.integer("height", size, 1, kMaxSide);
  const Color color = r.color("color", {1, 1, 1, 1});
  const Color background = r.color("background", {0, 0, 0, 0});
  const float thickness = r.number("thickness", 2, 0.5f, kMaxSide);
  const float gap = r.number("gap", shape == "crosshair" ? 6.0f : 0.0f, 0, kMaxSide);
  // The default outruns the picture, whose centre is at most 1024 pixels from a side, so the arms
  // reach the edge.
  const float length = r.number("length", kMaxSide, 0, kMaxSide);
  const bool dot = r.flag("dot", false);

  if (shape == "drawing") return Texture(name, w, h, background, readLayers(r, r.at("layers")));
  Texture t(name, w, h, shape == "solid" ? color : background);
  if (shape == "solid") return t;
  if (shape == "noise") {
    // The index y * w + x needs a w by w grid; it fits because noise refuses width and height,
    // leaving both equal to size.
    const std::vector<float> v =
        primitives::noiseHeights(w, static_cast<std::uint64_t>(r.integer("seed", 1, 0, 1 << 30)),
                                 r.number("frequency", 8, 1, 256), r.integer("octaves", 3, 1, 8));
    const float contrast = r.number("contrast", 1, 0, 100);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Contrast spreads the values about 0.5: at contrast 2, 0.7 becomes 0.9, and 0.8 would
        // become 1.1 and is clamped to 1.
        const float k = std::clamp(
            (v[static_cast<std::size_t>(y * w + x)] - 0.5f) * contrast + 0.5f, 0.0f, 1.0f);
        t.setPixel(x, y,
                   {math::lerp(background.r, color.r, k), math::lerp(background.g, color.g, k),
                    math::lerp(background.b, color.b, k), math::lerp(background.a, color.a, k)});
      }
    return t;
  }
  const float cx = w * 0.5f, cy = h * 0.5f;
  const float radius = std::min(w, h) * 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel centres, measured from the picture's centre.
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float dist = std::sqrt(dx * dx + dy * dy);
      bool on = false;
      if (shape == "crosshair") {
        const float half = thickness * 0.5f;
        // One test serves both bars, called with the axes swapped. With size 64, thickness 2 and
        // gap 8, the horizontal bar covers rows 31 and 32 and leaves columns 24 to 39 open.
        const auto arm = [&](float along, float across) {
          return std::abs(across) < half && std::abs(along) >= gap &&
                 std::abs(along) <= gap + length;
        };
        on = arm(dx, dy) || arm(dy, dx) || (dot && std::abs(dx) < half && std::abs(dy) < half);
      } else if (shape == "glow") {
        // Bright in the middle, fading to nothing at the rim.
        const float f = std::max(0.0f, 1 - dist / radius);
        Color c = color;
        // Squaring steepens the fade: halfway to the rim f is 0.5 and a quarter of the alpha is
        // left.
        c.a *= f * f;
        t.setPixel(x, y, c);
        continue;
      } else if (shape == "circle") {
        on = dist <= radius;
      } else if (shape == "ring") {
        on = dist <= radius && dist >= radius - thickness;
      } else {  // frame
        on = x < thickness || y < thickness || x >= w - thickness || y >= h - thickness;
      }
      if (on) t.setPixel(x, y, color);
    }
  return t;
}

}  // namespace zf
