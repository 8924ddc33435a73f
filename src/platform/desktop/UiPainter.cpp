/*
 * Turns laid-out UI elements and GUI draws into ImGui draw-list geometry. Elements are painted in
 * list order, so later ones cover earlier ones, and within one element the image lies under the
 * text. The owning control's state is first condensed into a tint, a grey amount and an offset,
 * which image and text apply alike. Textured pieces end up as one polygon each, cut to the visible
 * outline that is cached for each texture. Positions stay in drawable pixels until they are scaled
 * by k as they are handed to ImGui.
 */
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
#include "platform/desktop/ShownShape.h"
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

// Moves each channel toward the colour's brightness and leaves alpha alone. Red (1, 0, 0) at
// amount 0.8 has y = 0.3 and becomes (0.44, 0.24, 0.24).
Color greyed(Color c, float amount) {
  if (amount <= 0) return c;
  const float y = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {c.r + (y - c.r) * amount, c.g + (y - c.g) * amount, c.b + (y - c.b) * amount, c.a};
}

ImVec2 point(float x, float y, float k) {
  return ImVec2(x * k, y * k);
}

ImTextureID textureId(GLuint gl) {
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(gl));
}

// The picture's `source` texels onto `rect`, only where the picture is not clear.
void drawTexture(ImDrawList& list, GLuint gl, const Texture& t, const ShownShape& shape,
                 const Rect& rect, const Rect& source, Color color, float k) {
  // The source size is a divisor below, and drawSliced passes empty pieces whenever a border is
  // zero.
  if (rect.width <= 0 || rect.height <= 0 || source.width <= 0 || source.height <= 0) return;
  const std::vector<Vec2> shown = shownPolygon(shape, source);
  if (shown.empty()) return;
  const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
  const ImU32 col = colorOf(color);
  list.PushTextureID(textureId(gl));
  const int n = static_cast<int>(shown.size());
  // A fan over n vertices has n - 2 triangles, so a four-cornered shape reserves 6 indices and 4
  // vertices. The writes below must match these counts exactly.
  list.PrimReserve((n - 2) * 3, n);
  // Read after PrimReserve, which may restart the vertex numbering, and before PrimWriteVtx, which
  // advances it.
  const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (const Vec2& p : shown) {
    // Keeps the point's relative place: with source x 32 and width 16 on a rect at 100 and 32
    // wide, texel 40 lands at 116. The texture coordinates divide by the whole texture's size, not
    // the source's.
    const float x = rect.x + (p.x - source.x) * rect.width / source.width;
    const float y = rect.y + (p.y - source.y) * rect.height / source.height;
    list.PrimWriteVtx(point(x, y, k), ImVec2(p.x / w, p.y / h), col);
  }
  // Each triangle shares the first vertex: five points give (0,1,2), (0,2,3), (0,3,4). This relies
  // on the polygon being convex.
  for (int i = 1; i + 1 < n; ++i) {
    list.PrimWriteIdx(first);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
  }
  list.PopTextureID();
}

// Nine pieces: corners at their size (`unit` pixels a sprite pixel), edges stretched along, the
// middle both ways. Borders that do not fit the rect shrink together.
void drawSliced(ImDrawList& list, GLuint gl, const Sprite& s, const ShownShape& shape,
                const Rect& rect, Color color, float unit, float k) {
  float l = s.border.x * unit, t = s.border.y * unit, r = s.border.z * unit, b = s.border.w * unit;
  if (l + r > rect.width) {
    // Two 20 pixel borders in a 30 pixel rect get f = 0.75 and become 15 each; the middle column
    // is then empty and drawTexture drops it.
    const float f = rect.width / (l + r);
    l *= f, r *= f;
  }
  if (t + b > rect.height) {
    const float f = rect.height / (t + b);
    t *= f, b *= f;
  }
  const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + t, rect.y + rect.height - b, rect.y + rect.height};
  const Rect& src = s.rect;
  // The texture is cut at the unscaled borders, so a shrunken corner still shows its whole
  // picture, only smaller.
  const float us[4] = {src.x, src.x + s.border.x, src.x + src.width - s.border.z,
                       src.x + src.width};
  const float vs[4] = {src.y, src.y + s.border.y, src.y + src.height - s.border.w,
                       src.y + src.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      drawTexture(list, gl, *s.texture, shape, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                  {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color, k);
}
}  // namespace

UiPainter::Look UiPainter::lookOf(const UiElement& e) {
  Look look;
  const Selectable* c = e.owner;
  if (!c) return look;
  look.tint = c->tint();
  if (!c->isInteractable() && !(c->colors.disabledColor == c->colors.normalColor)) look.grey = 0.8f;
  if (c->isPressed() && c->isInteractable() && !c->capturesDrag()) look.push = 2 * e.scale;
  return look;
}

// Keyed by address, with the weak pointer deciding whether the entry still describes this texture;
// an expired one is computed again and overwritten. The reference stays good while other textures
// are added, since map nodes do not move.
const ShownShape& UiPainter::shapeOf(const std::shared_ptr<const Texture>& texture) {
  auto it = m_shapes.find(texture.get());
  if (it == m_shapes.end() || it->second.texture.expired())
    it = m_shapes.insert_or_assign(texture.get(), Shape{texture, shownShape(*texture)}).first;
  return it->second.shape;
}

// A name that failed once gives null from then on without another lookup, so a missing sprite does
// not log every frame. m_assets must be set, which paint does first.
const Sprite* UiPainter::sprite(const std::string& name) {
  if (m_badSprites.count(name)) return nullptr;
  try {
    return m_assets->get<Sprite>(name).get();
  } catch (const AssetError& e) {
    m_badSprites.insert(name);
    Log::error(e.what());
    return nullptr;
  }
}

void UiPainter::image(ImDrawList& list, const UiElement& e, const Look& look, float k) {
  const Image& img = *e.image;
  const Color color = greyed(times(img.color, look.tint), look.grey);
  if (color.a <= 0) return;
  Rect r = e.rect;
  r.y += look.push;
  const Sprite* s = img.sprite.empty() ? nullptr : sprite(img.sprite);
  // A sprite that failed to load is drawn like no sprite at all: a plain rect in the image's
  // colour.
  if (!s || !s->texture) {
    list.AddRectFilled(point(r.x, r.y, k), point(r.x + r.width, r.y + r.height, k), colorOf(color));
    return;
  }
  // The shape first: the upload lets the pixels go.
  const ShownShape& shape = shapeOf(s->texture);
  const GLuint gl = m_textures.get(s->texture);
  if (s->sliced()) {
    drawSliced(list, gl, *s, shape, r, color, e.scale, k);
    return;
  }
  if (img.preserveAspect && s->rect.width > 0 && s->rect.height > 0) {
    // The smaller ratio fits both ways: a 64x32 sprite in a 100x100 rect gets scale 1.5625, so
    // 100x50, centred 25 pixels down.
    const float scale = std::min(r.width / s->rect.width, r.height / s->rect.height);
    const float w = s->rect.width * scale, h = s->rect.height * scale;
    r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  }
  drawTexture(list, gl, *s->texture, shape, r, s->rect, color, k);
}

void UiPainter::text(ImDrawList& list, const UiElement& e, const Look& look, float k) {
  const Text& t = *e.text;
  const float size = static_cast<float>(t.fontSize) * e.scale;
  if (size <= 0.5f) return;
  const auto runs = t.runs();
  // Asked for before drawing; characters the atlas lacks are missing now and appear after the
  // font's next rebuild.
  for (const TextRun& r : runs)
    m_font.want(r.text);
  ImFont* font = m_font.fontFor(size * k);
  Rect rect = e.rect;
  rect.y += look.push;
  // Measures at the size ImGui will draw, then divides by k to return to the layout's pixels. The
  // huge width limit and zero wrap width keep ImGui from breaking lines itself.
  const auto placed = layoutText(runs, size, t.alignment, rect, [&](std::string_view s, float px) {
    return font->CalcTextSizeA(px * k, 1e9f, 0, s.data(), s.data() + s.size()).x / k;
  });
  // The shadow falls a little right and down, further for large text.
  const float drop = std::max(1.0f, size / 22);
  for (const PlacedRun& p : placed) {
    const Color c = greyed(times(p.color, look.tint), look.grey);
    if (c.a <= 0) continue;
    const char* b = p.text.data();
    const char* end = b + p.text.size();
    const float light = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // White (1) and pure green (0.59) get a shadow, pure red (0.3) does not.
    if (light > 0.45f) {
      const ImU32 shade = colorOf({0, 0, 0, 0.55f * c.a});
      list.AddText(font, size * k, point(p.position.x + drop, p.position.y + drop, k), shade, b,
                   end);
      // The shadow is doubled as the ink is, so it stays as wide as the bold letters.
      if (p.bold)
        list.AddText(font, size * k, point(p.position.x + drop + 1, p.position.y + drop, k), shade,
                     b, end);
    }
    const ImU32 ink = colorOf(c);
    list.AddText(font, size * k, point(p.position.x, p.position.y, k), ink, b, end);
    if (p.bold) list.AddText(font, size * k, point(p.position.x + 1, p.position.y, k), ink, b, end);
  }
}

void UiPainter::paint(ImDrawList& list, const std::vector<UiElement>& elements,
                      const std::vector<GuiDraw>& guiDraws, float k, AssetLibrary& assets) {
  m_assets = &assets;
  for (const UiElement& e : elements) {
    if (!e.image && !e.text) continue;
    if (e.clip.width <= 0 || e.clip.height <= 0) continue;
    // The last argument intersects this clip with the one already on the list, so an element
    // cannot draw outside either.
    list.PushClipRect(point(e.clip.x, e.clip.y, k),
                      point(e.clip.x + e.clip.width, e.clip.y + e.clip.height, k), true);
    const Look look = lookOf(e);
    if (e.image) image(list, e, look, k);
    if (e.text) text(list, e, look, k);
    list.PopClipRect();
  }
  for (const GuiDraw& d : guiDraws) {
    // The shape must be found before the texture is fetched for GL, as in image: it is read from
    // pixels that the upload releases.
    const ShownShape& shape = shapeOf(d.texture);
    drawTexture(list, m_textures.get(d.texture), *d.texture, shape, d.rect, d.source, d.color, k);
  }
}

}  // namespace zf
