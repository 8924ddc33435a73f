/*
 * Turns draw calls into entries of the current RenderSystem's list. Every overload ends in record,
 * which drops the draw when there is no texture or no current system, so callers need not check
 * for either.
 */
#include "core/render/Gui.h"

#include <set>

#include "core/log/Log.h"
#include "core/render/RenderSystem.h"

namespace zf::Gui {

namespace {
void record(const Rect& rect, std::shared_ptr<const Texture> texture, const Rect& source,
            Color color) {
  if (!texture) return;
  if (RenderSystem* r = RenderSystem::current())
    r->addGuiDraw({rect, std::move(texture), source, color});
}

Rect whole(const Texture& t) {
  return {0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())};
}
}  // namespace

void drawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture, Color color) {
  // Checked here as well as in record, because whole dereferences the texture first.
  if (texture) record(rect, texture, whole(*texture), color);
}

void drawTexture(const Rect& rect, const Asset<Texture>& texture, Color color) {
  drawTexture(rect, texture.ptr, color);
}

void drawTexture(const Rect& rect, const std::string& spriteName, Color color) {
  try {
    drawSprite(rect, *AssetLibrary::get<Sprite>(spriteName), color);
  } catch (const AssetError& e) {
    // Once a name: the pass runs every frame.
    static std::set<std::string> reported;
    // insert reports true only for a name not seen before, so later failures of that name stay
    // quiet.
    if (reported.insert(spriteName).second) Log::error(e.what());
  }
}

void drawSprite(const Rect& rect, const Sprite& sprite, Color color) {
  record(rect, sprite.texture, sprite.rect, color);
}

const std::vector<GuiDraw>& drawList() {
  // Static, so the returned reference stays valid when there is no current system.
  static const std::vector<GuiDraw> none;
  const RenderSystem* r = RenderSystem::current();
  return r ? r->guiDraws() : none;
}

}  // namespace zf::Gui
