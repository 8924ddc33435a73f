#pragma once
// Pictures for the GUI pass, UI images and materials: RGBA, 8 bits a channel, rows from the top.
// Assets of kind "textures" are drawn from a description (core/render/TextureDrawing.h): a solid
// colour or a simple shape such as a crosshair. A Sprite is a rectangle of a texture with a pivot
// and, for panels, slicing borders: the unit UI images and panels work in (kind "sprites").
#include <cstdint>
#include <functional>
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
  // Every pixel `fill`, then `paint` over them, when the pixels are first read or written: only
  // drawing reads most pictures, and a run that never draws never pays for painting them.
  Texture(std::string name, int width, int height, Color fill, std::function<void(Texture&)> paint);

  const std::string& name() const { return m_name; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // width x height x 4 bytes, row by row from the top.
  const std::vector<std::uint8_t>& pixels() const {
    painted();
    return m_pixels;
  }
  // Outside the picture: clear.
  Color pixel(int x, int y) const;
  // Ignored outside; channels clamped to [0, 1]. Outside a painter, the picture is then drawn by
  // hand: its pixels are all there is of it and are never released.
  void setPixel(int x, int y, Color c);

  // Frees the pixels of a picture its description paints again (its fill and painter), as after
  // the GPU has its copy; reading them later paints them anew. False for a picture drawn by hand.
  bool releasePixels() const;
  // The pixel bytes held now: none before a picture is first read or after it is released.
  std::size_t heldBytes() const { return m_pixels.capacity(); }

 private:
  void fill(Color c);
  // Paints the picture from its description when its pixels are first needed. Its pixels are the
  // cache of that description, so a const picture may fill them.
  void painted() const {
    if (!m_painted) paintNow();
  }
  void paintNow() const;

  std::string m_name;
  int m_width, m_height;
  mutable std::vector<std::uint8_t> m_pixels;
  Color m_fill{};
  std::function<void(Texture&)> m_paint;
  mutable bool m_painted = false;
  mutable bool m_painting = false;
  bool m_byHand = false;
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
