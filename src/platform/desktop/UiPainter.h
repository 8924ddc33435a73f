#pragma once
// Draws the widget tree and the GUI pass into a Dear ImGui draw list: each element's image (its
// sprite, sliced when the sprite has borders, or a plain rect of its colour) and its text's
// styled runs (bold faked by drawing twice a pixel apart, the font having no bold face; light
// text over a soft dark shadow, so it reads over the bright world too), all cut to the element's
// clip; then the GUI pass's textures (the crosshair) over them. Pictures are drawn only where
// they are not clear (platform/desktop/ShownShape.h).
//
// A control's state shows on everything it owns (core/ui/UiTree.h), its labels and pictures
// included: its state's tint; greyed while it is not interactable, unless its disabled colour is
// its normal one (bars and markers that only show something); pushed two units down while
// pressed, unless drags move it (sliders, sticks).
//
// ImGui works in window points, the widget tree in drawable pixels: `pointsPerPixel` converts (1
// but on high-density screens).
#include <imgui.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/render/Gui.h"
#include "core/ui/UiTree.h"
#include "platform/desktop/ShownShape.h"

namespace zf {

class AssetLibrary;
class GlTextureCache;
class UiFont;
struct Sprite;
class Texture;

class UiPainter {
 public:
  UiPainter(UiFont& font, GlTextureCache& textures) : m_font(font), m_textures(textures) {}

  // Sprites are looked up by name in `assets` (the world's engine's).
  void paint(ImDrawList& list, const std::vector<UiElement>& elements,
             const std::vector<GuiDraw>& guiDraws, float pointsPerPixel, AssetLibrary& assets);

 private:
  struct Look {
    Color tint{1, 1, 1, 1};
    float grey = 0;  // 0 to 1: how far colours go toward their grey
    float push = 0;  // pixels down
  };
  static Look lookOf(const UiElement& e);

  void image(ImDrawList& list, const UiElement& e, const Look& look, float k);
  void text(ImDrawList& list, const UiElement& e, const Look& look, float k);
  const Sprite* sprite(const std::string& name);
  // Each picture's shown part, found once: pictures do not change once drawn.
  const ShownShape& shapeOf(const std::shared_ptr<const Texture>& texture);

  UiFont& m_font;
  GlTextureCache& m_textures;
  AssetLibrary* m_assets = nullptr;    // during paint
  std::set<std::string> m_badSprites;  // reported once each
  struct Shape {
    std::weak_ptr<const Texture> texture;  // tells a new picture at an old address apart
    ShownShape shape;
  };
  std::map<const Texture*, Shape> m_shapes;
};

}  // namespace zf
