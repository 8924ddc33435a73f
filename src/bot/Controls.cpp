/*
 * Passes the pilots' wishes to the input system under one source id, taken at construction and
 * released at destruction. Held buttons are remembered by name, so a caller may repeat the same
 * hold every frame and only a change is sent. Axes are clamped and sent on each call, and touches
 * are queued as pointer events.
 */
#include "bot/Controls.h"

#include <algorithm>

#include "core/ui/UIRect.h"

namespace zf::bot {

namespace {
// A finger of its own, apart from the mouse (0) and the desktop's touches.
constexpr int kFinger = 11;
}  // namespace

Controls::Controls(Engine& engine) : m_engine(engine), m_source(engine.input().newSource()) {}

Controls::~Controls() {
  releaseAll();
}

void Controls::hold(std::string_view button, bool on) {
  const auto it = std::find(m_held.begin(), m_held.end(), button);
  if (on == (it != m_held.end())) return;
  if (on)
    m_held.emplace_back(button);
  else
    m_held.erase(it);
  m_engine.input().setButton(button, on, m_source);
}

void Controls::press(std::string_view button) {
  // A button already held is let go first, so the down below is a new press and m_held keeps no
  // entry for it.
  hold(button, false);
  m_engine.input().setButton(button, true, m_source);
  m_engine.input().setButton(button, false, m_source);
}

bool Controls::held(std::string_view button) const {
  return std::find(m_held.begin(), m_held.end(), button) != m_held.end();
}

void Controls::axis(std::string_view name, float value) {
  m_engine.input().setAxis(name, std::clamp(value, -1.0f, 1.0f), m_source);
}

void Controls::tap(const SceneObject& widget) {
  const UIRect* rect = widget.getComponent<UIRect>();
  if (!rect) return;
  const Vec2 at = rect->screenRect().center();
  m_engine.input().queuePointer({PointerKind::Down, kFinger, at, 0});
  m_engine.input().queuePointer({PointerKind::Up, kFinger, at, 0});
}

void Controls::touchNothing() {
  m_engine.input().queuePointer({PointerKind::Wheel, kFinger, {1, 1}, 0});
}

void Controls::releaseAll() {
  // With the names kept, the next hold(button, true) would pass for a repeat and send nothing.
  m_held.clear();
  m_engine.input().releaseSource(m_source);
}

}  // namespace zf::bot
