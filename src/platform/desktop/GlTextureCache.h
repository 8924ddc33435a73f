#pragma once
// Textures on the GPU: each Texture's pixels are uploaded once (RGBA8, rows from the top, so uv
// (0, 0) is its top-left pixel) and kept while the texture lives; keyed by address, with a weak
// pointer to tell a new texture at an old address apart. A texture changed after its upload is
// not uploaded again, so after the upload its pixels are released where its description paints
// them again (Texture::releasePixels). Needs a current GL context.
#include <epoxy/gl.h>

#include <map>
#include <memory>

namespace zf {

// Linear filtering and clamped edges for the bound 2D texture.
void setLinearClamp();

class Texture;

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  GLuint get(const std::shared_ptr<const Texture>& texture);
  // A 1 x 1 white texture, for surfaces without one.
  GLuint white();
  // Frees the entries of textures that are gone.
  void collect();
  std::size_t size() const { return m_entries.size(); }
  std::size_t uploads() const { return m_uploads; }

 private:
  struct Entry {
    std::weak_ptr<const Texture> texture;
    GLuint gl = 0;
  };
  static GLuint upload(int width, int height, const void* pixels);

  std::map<const Texture*, Entry> m_entries;
  GLuint m_white = 0;
  std::size_t m_uploads = 0;
};

}  // namespace zf
