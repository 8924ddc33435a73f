#pragma once
// The touch controls: buttons and axes by name, sampled once a frame in beginFrame so that every
// behaviour of a frame sees the same state.
//
// Buttons. Sources (on-screen buttons, the desktop's keys, the console) hold and let go of a
// button; it is held while any source holds it. Every change between two frames is kept, and
// each sample takes at most one of them, so no press is lost and edges are exact to the frame:
//   - pressed between frames n-1 and n: down (and held) in frame n only;
//   - released between frames m-1 and m: up in frame m only;
//   - pressed and released between the same two frames (a tap): down and held in frame n, up in
//     frame n+1. A release and press between two frames likewise gives up in n, down in n+1.
// Axes. Each source sets a level that stays until it changes; deltas (touchpad and mouse motion)
// add up until the next sample and count for one frame. The value a frame sees is the sum,
// clamped to [-1, 1].
//
// Pointer events (touches, mouse) are queued too and handed to the pointer handler (the widget
// tree's input) at the start of beginFrame, before the buttons are sampled, so a touch on an
// on-screen button is down in the frame that handles the touch.
//
// Record and replay: frame() is what this frame sampled; replayNext(f) makes the next sample take
// f (its pointer events and held states) instead of the live sources.
//
// Names: the game's names (core/input/InputNames.h) are known from the start; others become known
// when declared or first set by a source. Querying an unknown name answers false / 0 and warns
// once.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/input/InputFrame.h"
#include "core/input/PointerEvent.h"
#include "core/object/FrameSystem.h"

namespace zf {

using InputSourceId = int;

class InputSystem final : public FrameSystem {
 public:
  static constexpr InputSourceId kDevice = 1;            // the desktop's keyboard and mouse
  static constexpr InputSourceId kConsole = 2;           // press / hold / release / axis commands
  static constexpr std::size_t kMaxPendingChanges = 16;  // per button, between two frames

  InputSystem();

  // --- queries: this frame's state
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;
  float getAxis(std::string_view name) const;

  // --- names
  void declareButton(std::string_view name);
  void declareAxis(std::string_view name);
  bool hasButton(std::string_view name) const;
  bool hasAxis(std::string_view name) const;

  // --- sources
  // A fresh id for a source of its own (each on-screen control takes one).
  InputSourceId newSource() { return m_nextSource++; }
  void setButton(std::string_view name, bool held, InputSourceId source = kDevice);
  void setAxis(std::string_view name, float value, InputSourceId source = kDevice);
  void addAxisDelta(std::string_view name, float delta);
  // Lets go of every button and zeroes every axis level the source holds.
  void releaseSource(InputSourceId source);

  // --- console operations; false (and nothing done) for a name that is not known
  // Down in the next frame, up in the one after. Nothing when the console holds it already.
  bool press(std::string_view name);
  bool hold(std::string_view name);
  bool release(std::string_view name);
  bool axis(std::string_view name, float value);  // stays until changed

  // --- pointers
  void setPointerHandler(std::function<void(const PointerEvent&)> handler);
  void queuePointer(const PointerEvent& event) { m_pointerQueue.push_back(event); }

  // --- record and replay
  const InputFrame& frame() const { return m_frame; }
  void replayNext(InputFrame next) { m_replay = std::move(next); }

  void beginFrame(float deltaTime) override;

 private:
  struct ButtonState {
    std::vector<InputSourceId> holders;
    std::deque<bool> pending;  // held states after each change since the last sample
    bool held = false, down = false, up = false;
  };
  struct AxisState {
    std::vector<std::pair<InputSourceId, float>> levels;
    float delta = 0;
    float value = 0;
  };
  using ButtonMap = std::map<std::string, ButtonState, std::less<>>;
  using AxisMap = std::map<std::string, AxisState, std::less<>>;

  ButtonState& button(std::string_view name);
  AxisState& axisState(std::string_view name);
  const ButtonState* findButton(std::string_view name) const;
  void setHolder(ButtonState& b, InputSourceId source, bool held);
  static void pushChange(ButtonState& b, bool held);
  void sampleLive();
  void sampleReplay(const InputFrame& f);
  void warnUnknown(const char* kind, std::string_view name) const;

  ButtonMap m_buttons;
  AxisMap m_axes;
  std::vector<PointerEvent> m_pointerQueue;
  std::function<void(const PointerEvent&)> m_pointerHandler;
  std::optional<InputFrame> m_replay;
  InputFrame m_frame;
  InputSourceId m_nextSource = 100;
  mutable std::set<std::string, std::less<>> m_warned;
};

}  // namespace zf
