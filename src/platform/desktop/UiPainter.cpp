#include "platform/desktop/UiPainter.h"

#include <algorithm>
#include <cstdint>

#include "core/log/Log.h"
#include "core/render/Texture.h"
#include "core/scene/Assets.h"
#include "core/ui/Image.h"
#include "core/ui/Selectable.h"
#include "core/ui/Text.h"
#include "platform/desktop/GlTextureCache.h"
#include "platform/desktop/TextLayout.h"
#include "platform/desktop/UiFont.h"

namespace zf {

namespace {
ImU32 colorOf(Color c) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
             std::clamp(c.a, 0.0f, 1.0f)));
}

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ImVec2 point(float x, float y, float k) {
  return ImVec2(x * k, y * k);
}

ImTextureID textureId(GLuint gl) {
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(gl));
}

void drawTexture(ImDrawList& list, GLuint gl, const Texture& t, const Rect& rect,
                 const Rect& source, Color color, float k) {
  const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
  list.AddImage(
      textureId(gl), point(rect.x, rect.y, k), point(rect.x + rect.width, rect.y + rect.height, k),
      ImVec2(source.x / w, source.y / h),
      ImVec2((source.x + source.width) / w, (source.y + source.height) / h), colorOf(color));
}
}  // namespace

const Sprite* UiPainter::sprite(const std::string& name) {
  if (m_badSprites.count(name)) return nullptr;
  try {
    return AssetLibrary::get<Sprite>(name).get();
  } catch (const AssetError& e) {
    m_badSprites.insert(name);
    Log::error(e.what());
    return nullptr;
  }
}

void UiPainter::image(ImDrawList& list, const UiElement& e, float k) {
  const Image& img = *e.image;
  Color color = img.color;
  if (e.control) color = times(color, e.control->tint());
  if (color.a <= 0) return;
  const Sprite* s = img.sprite.empty() ? nullptr : sprite(img.sprite);
  if (!s || !s->texture) {
    list.AddRectFilled(point(e.rect.x, e.rect.y, k),
                       point(e.rect.x + e.rect.width, e.rect.y + e.rect.height, k), colorOf(color));
    return;
  }
  Rect r = e.rect;
  if (img.preserveAspect && s->rect.width > 0 && s->rect.height > 0) {
    const float scale = std::min(r.width / s->rect.width, r.height / s->rect.height);
    const float w = s->rect.width * scale, h = s->rect.height * scale;
    r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  }
  drawTexture(list, m_textures.get(s->texture), *s->texture, r, s->rect, color, k);
}

void UiPainter::text(ImDrawList& list, const UiElement& e, float k) {
  const Text& t = *e.text;
  const float size = static_cast<float>(t.fontSize) * e.scale;
  if (size <= 0.5f) return;
  const auto runs = t.runs();
  for (const TextRun& r : runs)
    m_font.want(r.text);
  ImFont* font = m_font.fontFor(size * k);
  const auto placed =
      layoutText(runs, size, t.alignment, e.rect, [&](std::string_view s, float px) {
        return font->CalcTextSizeA(px * k, 1e9f, 0, s.data(), s.data() + s.size()).x / k;
      });
  for (const PlacedRun& p : placed) {
    if (p.color.a <= 0) continue;
    const ImU32 c = colorOf(p.color);
    const char* b = p.text.data();
    const char* end = b + p.text.size();
    list.AddText(font, size * k, point(p.position.x, p.position.y, k), c, b, end);
    if (p.bold) list.AddText(font, size * k, point(p.position.x + 1, p.position.y, k), c, b, end);
  }
}

void UiPainter::paint(ImDrawList& list, const std::vector<UiElement>& elements,
                      const std::vector<GuiDraw>& guiDraws, float k) {
  for (const UiElement& e : elements) {
    if (!e.image && !e.text) continue;
    if (e.clip.width <= 0 || e.clip.height <= 0) continue;
    list.PushClipRect(point(e.clip.x, e.clip.y, k),
                      point(e.clip.x + e.clip.width, e.clip.y + e.clip.height, k), true);
    if (e.image) image(list, e, k);
    if (e.text) text(list, e, k);
    list.PopClipRect();
  }
  for (const GuiDraw& d : guiDraws)
    drawTexture(list, m_textures.get(d.texture), *d.texture, d.rect, d.source, d.color, k);
}

}  // namespace zf
