/*
 * Holds a world's quality levels and turns GUI draw calls into entries on its RenderSystem's list.
 * The drawTexture overloads narrow down to a texture pointer or a sprite, and both paths look up
 * system() at each call, so a world without a RenderSystem simply records nothing.
 */
#include "core/render/Rendering.h"

#include <algorithm>

#include "core/log/Log.h"
#include "core/object/World.h"
#include "core/render/RenderSystem.h"
#include "core/scene/Assets.h"

namespace zf {

void Rendering::setQualityLevels(std::vector<std::string> names) {
  if (names.empty()) {
    Log::error("quality levels: the list is empty; keeping the current levels");
    return;
  }
  m_qualityLevels = std::move(names);
  // Applies the old index to the new list: going from three names to two turns level 2 into 1.
  setQualityLevel(m_qualityLevel);
}

void Rendering::setQualityLevel(int level) {
  // The upper bound needs at least one name, which setQualityLevels ensures by refusing an empty
  // list.
  m_qualityLevel = std::clamp(level, 0, static_cast<int>(m_qualityLevels.size()) - 1);
}

namespace {
Rect whole(const Texture& t) {
  return {0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())};
}
}  // namespace

void Rendering::drawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture,
                            Color color) {
  if (!texture) return;
  if (RenderSystem* r = system()) r->addGuiDraw({rect, texture, whole(*texture), color});
}

void Rendering::drawTexture(const Rect& rect, const Asset<Texture>& texture, Color color) {
  drawTexture(rect, texture.ptr, color);
}

void Rendering::drawTexture(const Rect& rect, const std::string& spriteName, Color color) {
  try {
    drawSprite(rect, *m_world.backends().assets->get<Sprite>(spriteName), color);
  } catch (const AssetError& e) {
    // Once a name: the pass runs every frame.
    if (m_reportedSprites.insert(spriteName).second) Log::error(e.what());
  }
}

void Rendering::drawSprite(const Rect& rect, const Sprite& sprite, Color color) {
  if (!sprite.texture) return;
  if (RenderSystem* r = system()) r->addGuiDraw({rect, sprite.texture, sprite.rect, color});
}

const std::vector<GuiDraw>& Rendering::guiDraws() const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<GuiDraw> none;
  const RenderSystem* r = system();
  return r ? r->guiDraws() : none;
}

RenderSystem* Rendering::system() const {
  return m_world.backends().render;
}

}  // namespace zf
