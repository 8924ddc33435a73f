/*
 * Finds where a widget lands on screen by working down from its outermost canvas, each level
 * deriving its placement from its parent's. A placement keeps its rect in unscaled units, with an
 * origin and scale that map it to pixels, y pointing up. Only screenRect() flips to y down.
 */
#include "core/ui/Placement.h"

#include <cmath>
#include <vector>

#include "core/object/SceneObject.h"
#include "core/render/Screen.h"
#include "core/ui/Canvas.h"
#include "core/ui/UIRect.h"

namespace zf {

// A negative scale swaps the corners, hence the sorting. On a 720 pixel high screen, y from 100 to
// 300 becomes top 420, height 200.
Rect Placement::screenRect() const {
  const Vec2 a = origin + scale * min;
  const Vec2 b = origin + scale * (min + size);
  const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const float low = std::min(a.y, b.y), high = std::max(a.y, b.y);
  return {left, screenHeight - high, right - left, high - low};
}

float Placement::pixelScale() const {
  return std::min(std::abs(scale.x), std::abs(scale.y));
}

Placement placeCanvas(const Canvas& canvas) {
  const float s = canvas.scaleFactor();
  Placement p;
  p.size = canvas.size();
  p.scale = {s, s};
  p.screenHeight = static_cast<float>(Screen::of(canvas.world()).height());
  return p;
}

Placement placeChild(const Placement& parent, const UIRect* rect, Vec2 localScale) {
  // Without a rect the parent's placement passes through unchanged, and localScale is ignored.
  if (!rect) return parent;
  const Vec2 anchorLow = parent.min + rect->anchorMin * parent.size;
  const Vec2 anchorHigh = parent.min + rect->anchorMax * parent.size;
  const Vec2 size = anchorHigh - anchorLow + rect->sizeDelta;
  // In a 1280x720 parent at min 0, with anchors and pivot 0.5, sizeDelta 200x100 and no offset,
  // pivotAt is (640, 360) and min (540, 310).
  const Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * rect->pivot + rect->anchoredPosition;
  Placement p;
  p.min = pivotAt - size * rect->pivot;
  p.size = size;
  // Scaling about the pivot: the pivot stays where it is, everything else moves towards it.
  p.origin = parent.origin + parent.scale * pivotAt * (Vec2(1, 1) - localScale);
  p.scale = parent.scale * localScale;
  p.screenHeight = parent.screenHeight;
  return p;
}

namespace {
Vec2 scaleOf(const SceneObject& o) {
  const Vec3 s = o.transform().localScale();
  return {s.x, s.y};
}
}  // namespace

Placement placementOf(const SceneObject& object) {
  // The chain from the object up to the outermost canvas.
  std::vector<const SceneObject*> chain;
  std::size_t canvasAt = 0;
  bool haveCanvas = false;
  for (const SceneObject* o = &object; o;
       o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
    chain.push_back(o);
    // The walk goes on after a hit, so a canvas further up replaces a nested one.
    if (o->getComponent<Canvas>()) {
      canvasAt = chain.size() - 1;
      haveCanvas = true;
    }
  }
  Placement p;
  std::size_t start = chain.size();
  if (haveCanvas) {
    p = placeCanvas(*chain[canvasAt]->getComponent<Canvas>());
    start = canvasAt;
  } else {
    const Screen& screen = Screen::of(object.world());
    p.size = {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    p.screenHeight = p.size.y;
  }
  // Starts just below the canvas, whose own rect and scale are not applied; without a canvas the
  // topmost object is placed too.
  for (std::size_t i = start; i-- > 0;)
    p = placeChild(p, chain[i]->getComponent<UIRect>(), scaleOf(*chain[i]));
  return p;
}

}  // namespace zf
