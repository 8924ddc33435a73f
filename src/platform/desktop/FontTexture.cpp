/*
 * Puts the font atlas's coverage bytes into a one-channel GL texture, sets its swizzle, and hands
 * the texture to the atlas as its id.
 */
#include "platform/desktop/FontTexture.h"

#include <imgui.h>

#include <cstdint>

#include "platform/desktop/GlTextureCache.h"

namespace zf {

FontTexture::~FontTexture() {
  glDeleteTextures(1, &m_id);
}

void FontTexture::upload(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
  // The name is made once, so a later upload refills the same texture.
  if (!m_id) glGenTextures(1, &m_id);
  glBindTexture(GL_TEXTURE_2D, m_id);
  setLinearClamp();
  // One swizzle per channel: OpenGL ES 3.0 has no GL_TEXTURE_SWIZZLE_RGBA.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  // Rows are w bytes without padding; at alignment 4 a width of 510 would be read as 512.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(m_id)));
  atlas.ClearTexData();
}

}  // namespace zf
