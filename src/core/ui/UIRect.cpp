/*
 * Registers the layout fields and has placementOf work out the screen rect and size on each call,
 * storing no result here.
 */
#include "core/ui/UIRect.h"

#include "core/ui/Placement.h"

namespace zf {

ZF_REGISTER(UIRect) {
  r.field("anchorMin", &UIRect::anchorMin)
      .field("anchorMax", &UIRect::anchorMax)
      .field("pivot", &UIRect::pivot)
      .field("anchoredPosition", &UIRect::anchoredPosition)
      .field("sizeDelta", &UIRect::sizeDelta);
}

Rect UIRect::screenRect() const {
  return placementOf(object()).screenRect();
}

Vec2 UIRect::size() const {
  return placementOf(object()).size;
}

void UIRect::setFixed(Vec2 anchor, Vec2 position, Vec2 size) {
  // The pivot is left as it was; at its default of 0.5, 0.5 `position` places the rect's centre.
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

}  // namespace zf
