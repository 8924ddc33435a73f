/*
 * Turns whatever sources report between frames into one fixed state per frame. Button reports edit
 * a list of holders and queue a change when the button goes between unheld and held; axis reports
 * are kept as levels per source or summed into a delta. beginFrame runs the pointer handler,
 * samples either the live state or a replay frame, then rebuilds m_frame from the result. Queries
 * read the sampled values, so a report shows at the next sample at the earliest.
 */
#include "core/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "core/input/InputNames.h"
#include "core/log/Log.h"

namespace zf {

namespace {
float clampAxis(float v) {
  // std::clamp would pass NaN through, as its comparisons with NaN are false.
  if (!(v == v)) return 0;  // NaN from a broken source counts as centred
  return std::clamp(v, -1.0f, 1.0f);
}
}  // namespace

InputSystem::InputSystem() {
  for (std::string_view n : input::kButtonNames)
    declareButton(n);
  for (std::string_view n : input::kAxisNames)
    declareAxis(n);
}

// --- names

InputSystem::ButtonState& InputSystem::button(std::string_view name) {
  // The map's std::less<> takes the view as it is, so a std::string is built just for a new name.
  // Map nodes do not move, so the returned reference survives later insertions.
  auto it = m_buttons.find(name);
  if (it == m_buttons.end()) it = m_buttons.emplace(std::string(name), ButtonState{}).first;
  return it->second;
}

InputSystem::AxisState& InputSystem::axisState(std::string_view name) {
  auto it = m_axes.find(name);
  if (it == m_axes.end()) it = m_axes.emplace(std::string(name), AxisState{}).first;
  return it->second;
}

const InputSystem::ButtonState* InputSystem::findButton(std::string_view name) const {
  auto it = m_buttons.find(name);
  if (it == m_buttons.end()) {
    warnUnknown("button", name);
    return nullptr;
  }
  return &it->second;
}

void InputSystem::declareButton(std::string_view name) {
  button(name);
}

void InputSystem::declareAxis(std::string_view name) {
  axisState(name);
}

bool InputSystem::hasButton(std::string_view name) const {
  return m_buttons.find(name) != m_buttons.end();
}

bool InputSystem::hasAxis(std::string_view name) const {
  return m_axes.find(name) != m_axes.end();
}

void InputSystem::warnUnknown(const char* kind, std::string_view name) const {
  // The kind is part of the key, so a button and an axis of the same name each get their own
  // warning.
  if (m_warned.insert(std::string(kind) + ":" + std::string(name)).second)
    Log::warning(std::string("input: no ") + kind + " \"" + std::string(name) + "\"");
}

// --- queries

bool InputSystem::getButton(std::string_view name) const {
  const ButtonState* b = findButton(name);
  return b && b->held;
}

bool InputSystem::getButtonDown(std::string_view name) const {
  const ButtonState* b = findButton(name);
  return b && b->down;
}

bool InputSystem::getButtonUp(std::string_view name) const {
  const ButtonState* b = findButton(name);
  return b && b->up;
}

float InputSystem::getAxis(std::string_view name) const {
  auto it = m_axes.find(name);
  if (it == m_axes.end()) {
    warnUnknown("axis", name);
    return 0;
  }
  return it->second.value;
}

// --- sources

void InputSystem::pushChange(ButtonState& b, bool held) {
  // The state the button will have once the queue has played out. Comparing with it, not with
  // b.held, keeps the queued values alternating.
  const bool expected = b.pending.empty() ? b.held : b.pending.back();
  if (held == expected) return;
  // The list alternates, so dropping the two oldest changes keeps the order and the end state.
  if (b.pending.size() >= kMaxPendingChanges) {
    // Dropping one change would leave a front equal to b.held, a sample without an edge. With 16
    // queued, two go and the new one makes 15.
    b.pending.pop_front();
    b.pending.pop_front();
  }
  b.pending.push_back(held);
}

// Queues a change just when the first holder arrives or the last one leaves. If sources 1 and 100
// both hold a button, letting go of 1 queues nothing.
void InputSystem::setHolder(ButtonState& b, InputSourceId source, bool held) {
  const bool before = !b.holders.empty();
  auto it = std::find(b.holders.begin(), b.holders.end(), source);
  if (held && it == b.holders.end()) b.holders.push_back(source);
  if (!held && it != b.holders.end()) b.holders.erase(it);
  const bool after = !b.holders.empty();
  if (before != after) pushChange(b, after);
}

void InputSystem::setButton(std::string_view name, bool held, InputSourceId source) {
  setHolder(button(name), source, held);
}

void InputSystem::setAxis(std::string_view name, float value, InputSourceId source) {
  AxisState& a = axisState(name);
  for (auto& [s, v] : a.levels)
    if (s == source) {
      v = value;
      return;
    }
  a.levels.emplace_back(source, value);
}

void InputSystem::addAxisDelta(std::string_view name, float delta) {
  axisState(name).delta += delta;
}

void InputSystem::releaseSource(InputSourceId source) {
  // A source keeps no list of what it holds, so every button and axis is visited. Going through
  // setHolder still gives a held button its up edge.
  for (auto& [name, b] : m_buttons)
    setHolder(b, source, false);
  for (auto& [name, a] : m_axes)
    std::erase_if(a.levels, [source](const auto& l) { return l.first == source; });
}

// --- console

bool InputSystem::press(std::string_view name) {
  auto it = m_buttons.find(name);
  if (it == m_buttons.end()) return false;
  ButtonState& b = it->second;
  if (std::find(b.holders.begin(), b.holders.end(), kConsole) != b.holders.end()) return true;
  // With no other holder this queues true, then false, for two successive samples. While another
  // source holds the button, neither call queues anything.
  setHolder(b, kConsole, true);
  setHolder(b, kConsole, false);
  return true;
}

bool InputSystem::hold(std::string_view name) {
  auto it = m_buttons.find(name);
  if (it == m_buttons.end()) return false;
  setHolder(it->second, kConsole, true);
  return true;
}

bool InputSystem::release(std::string_view name) {
  auto it = m_buttons.find(name);
  if (it == m_buttons.end()) return false;
  setHolder(it->second, kConsole, false);
  return true;
}

bool InputSystem::axis(std::string_view name, float value) {
  if (!hasAxis(name)) return false;
  setAxis(name, value, kConsole);
  return true;
}

// --- frame

void InputSystem::setPointerHandler(std::function<void(const PointerEvent&)> handler) {
  m_pointerHandler = std::move(handler);
}

void InputSystem::beginFrame(float) {
  std::optional<InputFrame> replay;
  // Emptying m_replay makes the frame count once; a replayNext call from the pointer handler then
  // applies to the following frame.
  replay.swap(m_replay);
  std::vector<PointerEvent> events;
  // Events the handler queues while the loop runs land in the emptied member and wait for the next
  // frame, leaving the iteration undisturbed.
  events.swap(m_pointerQueue);
  if (replay) events = replay->pointers;  // live pointers are ignored while replaying

  for (const PointerEvent& e : events)
    if (m_pointerHandler) m_pointerHandler(e);

  if (replay)
    sampleReplay(*replay);
  else
    sampleLive();

  InputFrame f;
  // Map order gives the sorted names the text form calls for. Zero axes are left out below because
  // an absent axis reads as 0.
  for (const auto& [name, b] : m_buttons)
    if (b.held) f.held.push_back(name);
  for (const auto& [name, a] : m_axes)
    if (a.value != 0) f.axes.emplace_back(name, a.value);
  f.pointers = std::move(events);
  m_frame = std::move(f);
}

void InputSystem::sampleLive() {
  for (auto& [name, b] : m_buttons) {
    const bool before = b.held;
    if (!b.pending.empty()) {
      // One change per sample: a tap leaves true, false in the queue, giving down now and up next
      // frame.
      b.held = b.pending.front();
      b.pending.pop_front();
    } else {
      // With nothing queued the holders decide, which also brings the button back to its live
      // state after a replay.
      b.held = !b.holders.empty();
    }
    b.down = !before && b.held;
    b.up = before && !b.held;
  }
  for (auto& [name, a] : m_axes) {
    // Clamping comes after the sum, so levels 1 and -1 cancel out, while 0.8 and 0.5 give 1.
    float sum = a.delta;
    for (const auto& l : a.levels)
      sum += l.second;
    a.value = clampAxis(sum);
    a.delta = 0;
  }
}

void InputSystem::sampleReplay(const InputFrame& f) {
  // Creates names this system has not met yet, so that the loops below reach them.
  for (const std::string& name : f.held)
    button(name);
  for (const auto& a : f.axes)
    axisState(a.first);
  for (auto& [name, b] : m_buttons) {
    const bool before = b.held;
    b.held = f.isHeld(name);
    // Live changes queued so far are dropped, or they would play out after the replay. Holders
    // stay, so live input resumes from them.
    b.pending.clear();
    b.down = !before && b.held;
    b.up = before && !b.held;
  }
  for (auto& [name, a] : m_axes) {
    a.value = clampAxis(f.axis(name));
    a.delta = 0;
  }
}

}  // namespace zf
