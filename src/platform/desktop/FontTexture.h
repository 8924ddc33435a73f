#pragma once
// The UI font atlas on the GPU as one channel, the glyphs' coverage, read by the UI's shader as
// white with that alpha: a quarter of the memory of the four-channel atlas. Once uploaded, the
// atlas's pixels are let go on the CPU side. Needs a current GL context for its whole life.
#include <epoxy/gl.h>

struct ImFontAtlas;

namespace zf {

class FontTexture {
 public:
  FontTexture() = default;
  ~FontTexture();
  FontTexture(const FontTexture&) = delete;
  FontTexture& operator=(const FontTexture&) = delete;

  // Uploads the built atlas and makes it the atlas's texture.
  void upload(ImFontAtlas& atlas);
  GLuint id() const { return m_id; }

 private:
  GLuint m_id = 0;
};

}  // namespace zf
