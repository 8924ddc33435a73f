#pragma once
// The placement of a widget inside its parent's rect, in canvas units with y up (as designers lay
// out screens): anchors are fractions of the parent rect (0,0 its bottom left, 1,1 its top right);
// `pivot` is the fraction of this rect that sits at the anchor reference point (the anchors'
// point at the pivot fraction) moved by `anchoredPosition`; the size is the anchors' span plus
// `sizeDelta`. With both anchors equal, sizeDelta is simply the size.
//
// The transform's local scale (x, y) scales the widget and its children about the pivot; its
// position and rotation are not used. An object without a UIRect covers its parent's rect.
#include "core/math/Types.h"
#include "core/object/Reflection.h"
#include "core/render/Rect.h"

namespace zf {

class UIRect : public Component {
  ZF_COMPONENT(UIRect, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // On the screen, in pixels (top-left origin), computed through the parents up to the canvas.
  Rect screenRect() const;
  // Its size in its own canvas units (before scale).
  Vec2 size() const;
  // Both anchors at one point with the given size: the common case in code.
  void setFixed(Vec2 anchor, Vec2 position, Vec2 size);
};

}  // namespace zf
