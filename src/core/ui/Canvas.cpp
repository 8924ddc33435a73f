/*
 * Turns the screen size into a canvas scale: the width and height ratios to the reference
 * resolution are blended into pixels per unit, and dividing the screen by that gives the canvas
 * size.
 */
#include "core/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/render/Screen.h"

namespace zf {

ZF_REGISTER(Canvas) {
  r.field("sortingOrder", &Canvas::sortingOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
  const float rw = std::max(1.0f, referenceResolution.x),
              rh = std::max(1.0f, referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending in log space keeps the scale fair between a wide and a tall screen.
  const Screen& screen = Screen::of(world());
  // With a 1280x720 reference, a 2560x720 screen gives logs 1 and 0; a match of 0.5 yields 2^0.5,
  // about 1.41, where a plain average of the ratios would give 1.5.
  const float logW = std::log2(static_cast<float>(screen.width()) / rw);
  const float logH = std::log2(static_cast<float>(screen.height()) / rh);
  return std::exp2(logW + (logH - logW) * m);
}

Vec2 Canvas::size() const {
  const float s = scaleFactor();
  const Screen& screen = Screen::of(world());
  return {static_cast<float>(screen.width()) / s, static_cast<float>(screen.height()) / s};
}

bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (p->object().getComponent<Canvas>()) return false;
  return true;
}

}  // namespace zf
