/*
 * Gives the caller a GL texture name for a Texture, uploading on the first request and answering
 * later ones from the map. An entry counts only while its weak pointer is alive: get replaces a
 * dead one at the address it is asked about, and collect sweeps up the others. Unusable textures
 * share one white texel, made on first use.
 */
#include "platform/desktop/GlTextureCache.h"

#include <cstdint>

#include "core/render/Texture.h"

namespace zf {

void setLinearClamp() {
  // The default minifying filter expects mipmaps; upload fills level 0 alone, so without this the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, e] : m_entries)
    glDeleteTextures(1, &e.gl);
  if (m_white) glDeleteTextures(1, &m_white);
}

GLuint GlTextureCache::upload(int width, int height, const void* pixels) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  setLinearClamp();
  return t;
}

GLuint GlTextureCache::get(const std::shared_ptr<const Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return white();
  auto it = m_entries.find(texture.get());
  // A dead entry under this key means the address was reused; its image belongs to the former
  // texture.
  if (it != m_entries.end() && it->second.texture.expired()) {
    glDeleteTextures(1, &it->second.gl);
    m_entries.erase(it);
    it = m_entries.end();
  }
  if (it == m_entries.end()) {
    ++m_uploads;
    // Must come before releasePixels, which may drop the source data.
    const GLuint gl = upload(texture->width(), texture->height(), texture->pixels().data());
    texture->releasePixels();  // the GPU's copy is the one drawn from now on
    it = m_entries.emplace(texture.get(), Entry{texture, gl}).first;
  }
  return it->second.gl;
}

GLuint GlTextureCache::white() {
  if (!m_white) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    m_white = upload(1, 1, pixel);
  }
  return m_white;
}

void GlTextureCache::collect() {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.gl);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zf
