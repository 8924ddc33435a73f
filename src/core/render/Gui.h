#pragma once
// The immediate-mode GUI pass (onGui): textures drawn in screen pixels, from the top-left corner
// of the screen, stretched over their rect and tinted by a colour, with
// engine().render().drawTexture(...). Draws are recorded into the frame's draw list
// (RenderSystem), which the desktop renderer draws after the pass and tests read; the list starts
// empty each frame.
#include <memory>

#include "core/math/Types.h"
#include "core/render/Rect.h"
#include "core/render/Texture.h"

namespace zf {

struct GuiDraw {
  Rect rect;                               // screen pixels from the top-left
  std::shared_ptr<const Texture> texture;  // never null
  Rect source;                             // the texture's pixels shown (a sprite's rect)
  Color color;                             // multiplies the texture
};

}  // namespace zf
