#pragma once
// Pictures for the GUI pass, UI images and materials: RGBA, 8 bits a channel, rows from the top.
// Assets of kind "textures" are drawn from a description (core/render/TextureDrawing.h): a solid
// colour or a simple shape such as a crosshair. A Sprite is a rectangle of a texture with a pivot
// and, for panels, slicing borders: the unit UI images and panels work in (kind "sprites").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math/Types.h"
#include "core/render/Rect.h"

namespace zf {

class Texture {
 public:
  // Every pixel `fill`.
  Texture(std::string name, int width, int height, Color fill = {});

  const std::string& name() const { return m_name; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // width x height x 4 bytes, row by row from the top.
  const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
  // Outside the picture: clear.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);  // ignored outside; channels clamped to [0, 1]

 private:
  std::string m_name;
  int m_width, m_height;
  std::vector<std::uint8_t> m_pixels;
};

struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect rect;               // the texture's pixels it shows
  Vec2 pivot{0.5f, 0.5f};  // in the rect, 0 to 1 from its top-left
  // Left, top, right and bottom edges in the rect's pixels. A sprite with borders is drawn
  // sliced: the corners keep their size (a sprite pixel per canvas unit), the edges stretch one
  // way and the middle both, so rounded panels stay round at any size.
  Vec4 border{0, 0, 0, 0};

  bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace zf
