/*
 * Keeps the scroll position in range and moves the content to match. scrollBy and
 * setVerticalNormalizedPosition change the position and then call apply, which clamps it against
 * maxScroll and writes the content's anchoredPosition. Setting scrollPosition alone does not move
 * the content.
 */
#include "core/ui/ScrollRect.h"

#include <algorithm>

#include "core/ui/Placement.h"
#include "core/ui/UIRect.h"

namespace zf {

ZF_REGISTER(ScrollRect) {
  r.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("wheelStep", &ScrollRect::wheelStep)
      .field("scrollPosition", &ScrollRect::scrollPosition);
}

const SceneObject& ScrollRect::viewportObject() const {
  const UIRect* v = viewport.get();
  return v ? v->object() : object();
}

Vec2 ScrollRect::maxScroll() const {
  const UIRect* c = content.get();
  if (!c) return {0, 0};
  // Compared in pixels so a scaled content or viewport still scrolls the visible overhang.
  const Placement cp = placementOf(c->object());
  const Placement vp = placementOf(viewportObject());
  const Vec2 contentPx = cp.size * cp.scale, viewPx = vp.size * vp.scale;
  // anchoredPosition is in the units of the content's parent, so the pixels are turned back into
  // those: 1200 - 800 pixels at scale 2 gives 200.
  const Transform* parent = c->transform().parent();
  const Vec2 unit = parent ? placementOf(parent->object()).scale : Vec2(1, 1);
  Vec2 m = (contentPx - viewPx) / unit;
  // An axis that is switched off gets a limit of 0, which makes apply pin it there.
  m.x = horizontal ? std::max(0.0f, m.x) : 0.0f;
  m.y = vertical ? std::max(0.0f, m.y) : 0.0f;
  return m;
}

void ScrollRect::scrollBy(Vec2 d) {
  scrollPosition += d;
  apply();
}

float ScrollRect::verticalNormalizedPosition() const {
  const float m = maxScroll().y;
  return m > 0 ? 1 - std::clamp(scrollPosition.y / m, 0.0f, 1.0f) : 1.0f;
}

void ScrollRect::setVerticalNormalizedPosition(float t) {
  // With 200 to scroll, t = 0.25 gives 150.
  scrollPosition.y = (1 - std::clamp(t, 0.0f, 1.0f)) * maxScroll().y;
  apply();
}

void ScrollRect::apply() {
  UIRect* c = content.get();
  if (!c) return;
  const Vec2 m = maxScroll();
  scrollPosition = glm::clamp(scrollPosition, Vec2(0, 0), m);
  c->anchoredPosition = {-scrollPosition.x, scrollPosition.y};  // layout y is up
}

}  // namespace zf
