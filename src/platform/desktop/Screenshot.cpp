/*
 * Copies the back buffer into memory as RGBA, repacks it as RGB with the top row first, and writes
 * such a buffer as a PNG. Both functions must be given the same width and height.
 */
#include "platform/desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>

namespace zf {

std::vector<std::uint8_t> readFramePixels(int width, int height) {
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgba(w * h * 4);
  // Framebuffer 0 is the window; the read binding, read buffer and pack alignment set here stay
  // changed afterwards.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows run from the bottom; the window's alpha means nothing, so it is dropped.
  std::vector<std::uint8_t> rgb(w * h * 3);
  for (std::size_t y = 0; y < h; ++y) {
    // Flips vertically: with h = 3, output row 0 comes from GL row 2.
    const std::uint8_t* src = rgba.data() + (h - 1 - y) * w * 4;
    std::uint8_t* dst = rgb.data() + y * w * 3;
    for (std::size_t x = 0; x < w; ++x)
      std::memcpy(dst + 3 * x, src + 4 * x, 3);
  }
  return rgb;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error) {
  // The PNG writer gets only a pointer and a stride, so a short buffer would be read past its end.
  if (rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    error = "the picture has the wrong size";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace zf
