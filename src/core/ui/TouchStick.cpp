/*
 * Turns touches into input axis values in one of two ways. In joystick mode a drag becomes an
 * offset that setOffset stores, shows on the handle and holds on the axes under this stick's own
 * source; in touchpad mode it is added as a delta and no offset is kept.
 */
#include "core/ui/TouchStick.h"

#include <algorithm>

#include "core/object/World.h"
#include "core/ui/UIRect.h"

namespace zf {

ZF_ENUM(StickMode, {{"Joystick", 0}, {"Touchpad", 1}});

ZF_REGISTER(TouchStick) {
  r.field("horizontalAxis", &TouchStick::horizontalAxis)
      .field("verticalAxis", &TouchStick::verticalAxis)
      .field("mode", &TouchStick::mode)
      .field("radius", &TouchStick::radius)
      .field("sensitivity", &TouchStick::sensitivity)
      .field("handle", &TouchStick::handle);
}

InputSystem* TouchStick::input() const {
  return world().backends().input;
}

void TouchStick::onCreate() {
  if (InputSystem* in = input()) {
    if (!horizontalAxis.empty()) in->declareAxis(horizontalAxis);
    if (!verticalAxis.empty()) in->declareAxis(verticalAxis);
  }
}

float TouchStick::radiusUnits(const PointerData& p) const {
  if (radius > 0) return radius;
  const float s = p.scale > 0 ? p.scale : 1;
  // A rect of 200 by 120 pixels at scale 2 gives 120 * 0.5 / 2 = 30 units. The floor of 1 keeps
  // onPointerDrag from dividing by zero on an empty rect.
  return std::max(1.0f, std::min(p.rect.width, p.rect.height) * 0.5f / s);
}

void TouchStick::onPointerDown(const PointerData& p) {
  onPointerDrag(p);
}

void TouchStick::onPointerDrag(const PointerData& p) {
  const float s = p.scale > 0 ? p.scale : 1;
  if (mode == StickMode::Touchpad) {
    InputSystem* in = input();
    if (!in) return;
    // A move of 20 pixels at scale 2 with sensitivity 0.1 is 1 axis unit.
    const Vec2 moved = p.delta / s * sensitivity;
    if (!horizontalAxis.empty()) in->addAxisDelta(horizontalAxis, moved.x);
    if (!verticalAxis.empty()) in->addAxisDelta(verticalAxis, -moved.y);
    return;
  }
  // Stored before setOffset, which uses it to place the handle.
  m_knobRange = radiusUnits(p);
  Vec2 o = (p.position - p.rect.center()) / (m_knobRange * s);
  o.y = -o.y;  // screen y grows down; the axis is positive up
  const float len = glm::length(o);
  // Scaling the whole vector keeps its direction: (3, 4) becomes (0.6, 0.8).
  if (len > 1) o /= len;
  setOffset(o);
}

void TouchStick::onPointerUp(const PointerData&, bool) {
  // While isPressed still holds, the offset stays.
  if (!isPressed() && mode == StickMode::Joystick) setOffset({0, 0});
}

void TouchStick::onPointerCancel(int) {
  if (!isPressed() && mode == StickMode::Joystick) setOffset({0, 0});
}

void TouchStick::onDisable() {
  Selectable::onDisable();
  // Resets the fields directly, since setOffset would set the axes again just before their source
  // is released.
  m_offset = {0, 0};
  if (UIRect* h = handle.get()) h->anchoredPosition = {0, 0};
  if (InputSystem* in = input(); in && m_source != 0) in->releaseSource(m_source);
}

void TouchStick::setOffset(Vec2 o) {
  m_offset = o;
  if (UIRect* h = handle.get()) h->anchoredPosition = o * m_knobRange;
  InputSystem* in = input();
  if (!in) return;
  if (m_source == 0) m_source = in->newSource();
  if (!horizontalAxis.empty()) in->setAxis(horizontalAxis, o.x, m_source);
  if (!verticalAxis.empty()) in->setAxis(verticalAxis, o.y, m_source);
}

}  // namespace zf
