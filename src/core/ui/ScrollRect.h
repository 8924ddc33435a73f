#pragma once
// A scroll view: `content` moves inside `viewport` (this object when unset), which clips it.
// `scrollPosition` is how far the content is scrolled, in canvas units from its top-left corner
// (x right, y down), kept between 0 and how far the content overhangs the viewport. The scroll
// view owns the content's anchoredPosition; lay the content out anchored at its top (pivot y 1).
// Drags that start on the content (past a small threshold) and the mouse wheel scroll it.
#include "core/math/Types.h"
#include "core/object/Reflection.h"

namespace zf {

class UIRect;

class ScrollRect : public Behaviour {
  ZF_COMPONENT(ScrollRect, Behaviour)
 public:
  Ref<UIRect> content;
  Ref<UIRect> viewport;
  bool horizontal = false;
  bool vertical = true;
  float wheelStep = 40;  // canvas units per wheel notch
  Vec2 scrollPosition{0, 0};

  // How far it can scroll on each axis (0 when the content fits).
  Vec2 maxScroll() const;
  void scrollBy(Vec2 canvasUnits);
  // 1 at the top, 0 at the bottom; 1 when nothing can scroll.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float t);
  // The object that clips the content.
  const SceneObject& viewportObject() const;

  // Clamps the scroll position and moves the content to it.
  void apply();
};

}  // namespace zf
