/*
 * Holds a number in a range and shows it by moving the anchors of a fill and a handle. Touches
 * become a fraction in setFromPoint, then a value in setNormalizedValue, and end in setValue,
 * which constrains, redraws and notifies. setValueWithoutNotify stores the raw number and redraws
 * without an event.
 */
#include "core/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "core/ui/UIRect.h"

namespace zf {

ZF_ENUM(SliderDirection,
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

ZF_REGISTER(Slider) {
  // The value property writes through setValueWithoutNotify, so setting it raises no event.
  r.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("direction", &Slider::direction)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("onValueChanged", &Slider::onValueChanged)
      .property("value", &Slider::value, &Slider::setValueWithoutNotify);
  r.method("setValue", &Slider::setValue);
}

float Slider::constrain(float v) const {
  // The limits may be given in either order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN is the one value unequal to itself; it becomes the low end, as clamping cannot order it.
  if (!(v == v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) {
    // Rounding may leave a fractional range; stay inside it.
    v = std::round(v);
    // In 0.4 to 2.6, 0.4 rounds to 0 and is raised to 1, while 2.6 rounds to 3 and is lowered to
    // 2.
    if (v < lo) v = std::ceil(lo);
    if (v > hi) v = std::floor(hi);
  }
  return v;
}

void Slider::setValue(float v) {
  const float before = value();
  m_value = constrain(v);
  updateVisuals();
  // Fires after the visuals have moved, and not when the constrained value is unchanged.
  if (value() != before) onValueChanged.invoke(value());
}

void Slider::setValueWithoutNotify(float v) {
  // Kept as given: the range may not be loaded yet; reads constrain it.
  m_value = v;
  updateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return (value() - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float t) {
  setValue(minValue + (maxValue - minValue) * t);
}

void Slider::onCreate() {
  updateVisuals();
}

void Slider::updateVisuals() {
  const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (UIRect* fill = fillRect.get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    // A reversed slider fills from the far end: t = 0.25 covers 0.75 to 1.
    if (reversed)
      fill->anchorMin[axis] = 1 - t;
    else
      fill->anchorMax[axis] = t;
  }
  if (UIRect* handle = handleRect.get()) {
    handle->anchorMin = {0, 0};
    handle->anchorMax = {1, 1};
    // Equal anchors pin the handle to one point on the axis, so its size there comes from
    // sizeDelta alone.
    handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - t : t;
  }
}

void Slider::onPointerDown(const PointerData& p) {
  setFromPoint(p);
}

void Slider::onPointerDrag(const PointerData& p) {
  setFromPoint(p);
}

void Slider::setFromPoint(const PointerData& p) {
  float t = 0;
  switch (direction) {
    case SliderDirection::LeftToRight:
      // Position 150 on a rect at 100, 200 wide, gives 0.25; RightToLeft gives 0.75.
      t = p.rect.width > 0 ? (p.position.x - p.rect.x) / p.rect.width : 0;
      break;
    case SliderDirection::RightToLeft:
      t = p.rect.width > 0 ? (p.rect.x + p.rect.width - p.position.x) / p.rect.width : 0;
      break;
    case SliderDirection::BottomToTop:  // screen y grows down
      t = p.rect.height > 0 ? (p.rect.y + p.rect.height - p.position.y) / p.rect.height : 0;
      break;
    case SliderDirection::TopToBottom:
      t = p.rect.height > 0 ? (p.position.y - p.rect.y) / p.rect.height : 0;
      break;
  }
  // A drag may run past either end.
  setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

}  // namespace zf
