/*
 * Routes pointer events to controls and scroll views. Events pass through send, either into the
 * input system's queue, which hands them back to handle, or straight to handle. A down runs the
 * hit test and records a Touch under the pointer's id; later moves and the up look that record up,
 * so they reach the control chosen at the start wherever the finger goes. A move can pass the
 * touch from its control to the scroll view, but not back.
 */
#include "core/ui/UiInput.h"

#include "core/input/InputSystem.h"
#include "core/object/World.h"
#include "core/ui/Placement.h"
#include "core/ui/ScrollRect.h"
#include "core/ui/Selectable.h"

namespace zf {

namespace {
PointerData dataFor(const Selectable& s, const PointerEvent& e, Vec2 delta) {
  const Placement p = placementOf(s.object());
  PointerData d;
  d.pointer = e.id;
  d.position = e.position;
  d.delta = delta;
  d.rect = p.screenRect();
  d.scale = p.pixelScale();
  return d;
}

// Screen pixels (y down) to canvas units of the content (y down, as scrollPosition counts).
Vec2 toScrollUnits(const ScrollRect& s, Vec2 pixels) {
  const Placement p = placementOf(s.viewportObject());
  // A scale of 0 counts as 1 to avoid dividing by zero; 30 pixels at scale 1.5 are 20 units.
  const float k = p.pixelScale() > 0 ? p.pixelScale() : 1;
  return pixels / k;
}
}  // namespace

UiInput::UiInput(World& world, InputSystem* input) : m_world(world), m_input(input) {
  // The handler captures `this`, so the destructor must clear it.
  if (m_input) m_input->setPointerHandler([this](const PointerEvent& e) { handle(e); });
}

UiInput::~UiInput() {
  if (m_input) m_input->setPointerHandler(nullptr);
}

void UiInput::send(const PointerEvent& e) {
  if (m_input)
    m_input->queuePointer(e);
  else
    handle(e);
}

void UiInput::pointerDown(float x, float y, int pointer) {
  send({PointerKind::Down, pointer, {x, y}, 0});
}

void UiInput::pointerMove(float x, float y, int pointer) {
  send({PointerKind::Move, pointer, {x, y}, 0});
}

void UiInput::pointerUp(float x, float y, int pointer) {
  send({PointerKind::Up, pointer, {x, y}, 0});
}

void UiInput::wheel(float x, float y, float notches) {
  send({PointerKind::Wheel, 0, {x, y}, notches});
}

UiHit UiInput::hitTest(float x, float y) const {
  return zf::hitTest(m_world, {x, y});
}

void UiInput::handle(const PointerEvent& e) {
  switch (e.kind) {
    case PointerKind::Down:
      down(e);
      break;
    case PointerKind::Move:
      move(e);
      break;
    case PointerKind::Up:
      up(e);
      break;
    case PointerKind::Wheel:
      scrollWheel(e);
      break;
  }
}

void UiInput::down(const PointerEvent& e) {
  // A down without an up (a lost event) ends the old touch first.
  if (m_touches.count(e.id)) up({PointerKind::Up, e.id, m_touches[e.id].last, 0});
  const UiHit hit = zf::hitTest(m_world, e.position);
  Touch t;
  t.start = t.last = e.position;
  t.control = hit.control;
  // For a control that captures drags no scroll view is recorded, so move can never turn that
  // touch into scrolling.
  if (!hit.control || !hit.control->capturesDrag()) t.scroll = hit.scroll;
  m_touches[e.id] = t;
  if (hit.control) hit.control->pointerDown(dataFor(*hit.control, e, {0, 0}));
}

void UiInput::move(const PointerEvent& e) {
  auto it = m_touches.find(e.id);
  if (it == m_touches.end()) return;  // hovering
  Touch& t = it->second;
  Vec2 delta = e.position - t.last;
  t.last = e.position;
  ScrollRect* scroll = t.scroll.get();
  if (scroll && !t.scrolling && glm::length(e.position - t.start) >= dragThreshold) {
    t.scrolling = true;
    delta = e.position - t.start;  // the content catches up with the finger
    // The control is cancelled and then forgotten, so the final up finds none and no click
    // follows.
    if (Selectable* c = t.control.get()) c->pointerCancel(e.id);
    t.control = nullptr;
  }
  // If the scroll reference comes back null after scrolling began, the move falls through to a
  // control that is already cleared, and nothing happens.
  if (t.scrolling && scroll) {
    // Dragging the content up scrolls further down the list.
    scroll->scrollBy(toScrollUnits(*scroll, {-delta.x, -delta.y}));
    return;
  }
  if (Selectable* c = t.control.get()) c->pointerDrag(dataFor(*c, e, delta));
}

void UiInput::up(const PointerEvent& e) {
  auto it = m_touches.find(e.id);
  if (it == m_touches.end()) return;
  // Copied and erased before the control is called, so the touch is already over when its handler
  // runs.
  const Touch t = it->second;
  m_touches.erase(it);
  Selectable* c = t.control.get();
  if (!c) return;
  // A fresh hit test, so another widget lying over the control at the release point makes this
  // false.
  const bool inside = zf::hitTest(m_world, e.position).control == c;
  c->pointerUp(dataFor(*c, e, e.position - t.last), inside);
}

void UiInput::scrollWheel(const PointerEvent& e) {
  const UiHit hit = zf::hitTest(m_world, e.position);
  // Positive notches give a negative y, the opposite way to dragging the content up.
  if (ScrollRect* s = hit.scroll) s->scrollBy({0, -e.wheel * s->wheelStep});
}

}  // namespace zf
