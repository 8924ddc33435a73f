#pragma once
// A touch or mouse event in screen pixels (origin top left, y down). Pointer ids tell fingers
// apart; the mouse is pointer 0.
#include "core/math/Types.h"

namespace zf {

enum class PointerKind { Down, Move, Up, Wheel };

struct PointerEvent {
  PointerKind kind = PointerKind::Down;
  int id = 0;
  Vec2 position{0, 0};
  float wheel = 0;  // Wheel only: notches, positive away from the user

  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

}  // namespace zf
