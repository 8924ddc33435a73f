#pragma once
// One frame of input as the game saw it: the buttons held, the axis values and the pointer events
// handled at the start of the frame. Recorded every frame and fed back for replays; a frame's
// edges follow from the held states of consecutive frames.
//
// Text form, one line:   BUTTONS|AXES|POINTERS
//   BUTTONS   held button names, comma-separated, sorted
//   AXES      NAME=VALUE, comma-separated, sorted by name (values as the shortest exact text)
//   POINTERS  KIND ID:X:Y (KIND d, m, u) or wID:X:Y:NOTCHES, comma-separated, in event order
// e.g. "Fire1,Jump|Horizontal=0.5,Mouse X=-0.25|d0:640:360". An idle frame is written "||"; an
// empty text also reads as one. Names escape '%', ',', '|', '=' and control characters as %XX.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/input/PointerEvent.h"

namespace zf {

struct InputFrame {
  std::vector<std::string> held;
  std::vector<std::pair<std::string, float>> axes;
  std::vector<PointerEvent> pointers;

  bool isHeld(std::string_view button) const;
  float axis(std::string_view name) const;  // 0 when absent

  std::string toText() const;
  // False (with a reason in `error`) for text that is not a frame; `out` is then unchanged.
  static bool parse(std::string_view text, InputFrame& out, std::string* error = nullptr);

  friend bool operator==(const InputFrame&, const InputFrame&) = default;
};

}  // namespace zf
