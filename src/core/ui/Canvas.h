#pragma once
// The root of a widget tree, covering the whole screen. Widgets below it are laid out in canvas
// units: the canvas is `referenceResolution` units large at that screen size and scales with the
// screen, matching its width (matchWidthOrHeight 0), its height (1) or a blend in between.
// The screen size is zf::Screen's (core/render/Screen.h), which the front end sets. A canvas
// below another canvas is an ordinary node of the outer tree.
#include "core/math/Types.h"
#include "core/object/Reflection.h"

namespace zf {

class Canvas : public Behaviour {
  ZF_COMPONENT(Canvas, Behaviour)
 public:
  int sortingOrder = 0;  // canvases draw in ascending order, ties in hierarchy order
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;

  // Pixels per canvas unit at the current screen size.
  float scaleFactor() const;
  // The canvas size in canvas units.
  Vec2 size() const;
  // No canvas above it.
  bool isRootCanvas() const;
};

}  // namespace zf
