#pragma once
// Draws the widget tree and the GUI pass into a Dear ImGui draw list: each element's image (its
// sprite, or a plain rect of its colour) times its control's tint, its text's styled runs (bold
// faked by drawing twice a pixel apart, the font having no bold face), all cut to the element's
// clip; then the GUI pass's textures (the crosshair) over them. ImGui works in window points,
// the widget tree in drawable pixels: `pointsPerPixel` converts (1 but on high-density screens).
#include <imgui.h>

#include <set>
#include <string>
#include <vector>

#include "core/render/Gui.h"
#include "core/ui/UiTree.h"

namespace zf {

class GlTextureCache;
class UiFont;
struct Sprite;

class UiPainter {
 public:
  UiPainter(UiFont& font, GlTextureCache& textures) : m_font(font), m_textures(textures) {}

  void paint(ImDrawList& list, const std::vector<UiElement>& elements,
             const std::vector<GuiDraw>& guiDraws, float pointsPerPixel);

 private:
  void image(ImDrawList& list, const UiElement& e, float k);
  void text(ImDrawList& list, const UiElement& e, float k);
  const Sprite* sprite(const std::string& name);

  UiFont& m_font;
  GlTextureCache& m_textures;
  std::set<std::string> m_badSprites;  // reported once each
};

}  // namespace zf
