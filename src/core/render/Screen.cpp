/*
 * Keeps the drawing surface at least 1 x 1 and finds a world's screen through its rendering
 * backend.
 */
#include "core/render/Screen.h"

#include <algorithm>

#include "core/object/World.h"
#include "core/render/Rendering.h"

namespace zf {

void Screen::setSize(int w, int h) {
  m_width = std::max(w, 1);
  m_height = std::max(h, 1);
}

Screen& Screen::of(const World& world) {
  return world.backends().rendering->screen();
}

}  // namespace zf
