/*
 * Keeps a picture as a description, a fill and an optional painter, with a byte cache made on
 * first access. pixel() and setPixel() make sure the cache exists before touching it. A write
 * outside painting turns the bytes into the only record, after which releasePixels() refuses to
 * drop them.
 */
#include "core/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace zf {

namespace {
std::uint8_t byte(float v) {
  // Rounds to the nearest step, so 0.5 becomes 128 and a value read by pixel() writes back as the
  // same byte.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(std::string name, int width, int height, Color fill)
    : m_name(std::move(name)),
      m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_fill(fill) {}

Texture::Texture(std::string name, int width, int height, Color fill,
                 std::function<void(Texture&)> paint)
    : m_name(std::move(name)),
      m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_fill(fill),
      m_paint(std::move(paint)) {}

void Texture::fill(Color c) {
  // Needs m_painted set beforehand, or setPixel() would start the painting over.
  m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      setPixel(x, y, c);
}

void Texture::paintNow() const {
  // Marked first, so the painter's own reads and writes see a plain picture.
  m_painted = m_painting = true;
  auto& self = const_cast<Texture&>(*this);  // touches only the mutable pixels
  self.fill(m_fill);
  if (m_paint) m_paint(self);
  m_painting = false;
}

bool Texture::releasePixels() const {
  if (m_byHand) return false;
  std::vector<std::uint8_t>().swap(m_pixels);  // `= {}` would keep the capacity
  // The next read or write runs the fill and painter again.
  m_painted = false;
  return true;
}

Color Texture::pixel(int x, int y) const {
  painted();
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {m_pixels[i] / 255.0f, m_pixels[i + 1] / 255.0f, m_pixels[i + 2] / 255.0f,
          m_pixels[i + 3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
  painted();
  // Comes before the bounds test, so even a write that lands outside marks the picture as drawn by
  // hand.
  if (!m_painting) m_byHand = true;
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                         static_cast<std::size_t>(x)) *
                        4;
  m_pixels[i] = byte(c.r);
  m_pixels[i + 1] = byte(c.g);
  m_pixels[i + 2] = byte(c.b);
  m_pixels[i + 3] = byte(c.a);
}

}  // namespace zf
