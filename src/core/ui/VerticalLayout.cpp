/*
 * Stacks child rects from the top down by rewriting their anchors, pivots and positions, then can
 * fit its own height to the result. apply and stackHeight share forEachStacked, so both count the
 * same children.
 */
#include "core/ui/VerticalLayout.h"

#include "core/ui/Placement.h"
#include "core/ui/UIRect.h"

namespace zf {

ZF_REGISTER(VerticalLayout) {
  r.field("spacing", &VerticalLayout::spacing)
      .field("padding", &VerticalLayout::padding)
      .field("controlChildWidth", &VerticalLayout::controlChildWidth)
      .field("fitHeight", &VerticalLayout::fitHeight);
}

namespace {
template <class F>
void forEachStacked(const Transform& parent, F&& f) {
  for (Transform* c : parent.children()) {
    // Tests the child's own flag, so an inactive parent doesn't make the stack measure as empty.
    if (!c->object().activeSelf()) continue;
    if (UIRect* r = c->object().getComponent<UIRect>()) f(*r, c->localScale().y);
  }
}
}  // namespace

float VerticalLayout::stackHeight() const {
  float h = padding.top + padding.bottom;
  int n = 0;
  forEachStacked(transform(), [&](UIRect& r, float scaleY) {
    h += r.sizeDelta.y * scaleY;
    ++n;
  });
  // Spacing goes only between children: padding 10 and 10, heights 30 and 40 and spacing 5 give
  // 95.
  if (n > 1) h += spacing * static_cast<float>(n - 1);
  return h;
}

void VerticalLayout::apply() {
  float y = padding.top;
  forEachStacked(transform(), [&](UIRect& r, float scaleY) {
    r.anchorMin.y = r.anchorMax.y = 1;
    r.pivot.y = 1;
    // Canvas y grows up, so going down is negative; in that example the children sit at -10 and
    // -45.
    r.anchoredPosition.y = -y;
    if (controlChildWidth) {
      r.anchorMin.x = 0;
      r.anchorMax.x = 1;
      r.pivot.x = 0.5f;
      // Padding of 20 left and 10 right makes the child 30 narrower than its parent and shifts its
      // centre by 5.
      r.sizeDelta.x = -(padding.left + padding.right);
      r.anchoredPosition.x = (padding.left - padding.right) * 0.5f;
    }
    y += r.sizeDelta.y * scaleY + spacing;
  });
  if (!fitHeight) return;
  UIRect* own = getComponent<UIRect>();
  if (!own) return;
  const float height = stackHeight();
  if (own->anchorMin.y == own->anchorMax.y) {
    own->sizeDelta.y = height;
  } else {
    // Stretched anchors: the size is the anchors' span plus sizeDelta.
    const Transform* p = transform().parent();
    const float span =
        p ? placementOf(p->object()).size.y * (own->anchorMax.y - own->anchorMin.y) : 0.0f;
    // With a parent 400 high and anchors 0.25 to 0.75 the span is 200, so a height of 260 needs a
    // sizeDelta of 60.
    own->sizeDelta.y = height - span;
  }
}

}  // namespace zf
