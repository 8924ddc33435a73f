#pragma once
// The immediate-mode GUI pass (onGui): textures drawn in screen pixels, from the top-left corner
// of the screen, stretched over their rect and tinted by a colour. Draws are recorded into the
// frame's draw list (RenderSystem), which the desktop renderer draws after the pass and tests
// read; the list starts empty each frame.
#include <memory>
#include <string>
#include <vector>

#include "core/math/Types.h"
#include "core/render/Rect.h"
#include "core/render/Texture.h"
#include "core/scene/Assets.h"

namespace zf {

struct GuiDraw {
  Rect rect;                               // screen pixels from the top-left
  std::shared_ptr<const Texture> texture;  // never null
  Rect source;                             // the texture's pixels shown (a sprite's rect)
  Color color;                             // multiplies the texture
};

namespace Gui {

// Nothing is drawn for a missing texture.
void drawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture, Color color = {});
void drawTexture(const Rect& rect, const Asset<Texture>& texture, Color color = {});
// A sprite asset by name; an unknown name draws nothing and is logged once as an error.
void drawTexture(const Rect& rect, const std::string& spriteName, Color color = {});
void drawSprite(const Rect& rect, const Sprite& sprite, Color color = {});

// This frame's draws so far, in call order (empty without a RenderSystem in the world).
const std::vector<GuiDraw>& drawList();

}  // namespace Gui

}  // namespace zf
