#pragma once
// Touches and the mouse on the widget tree. A touch goes to what the hit test finds where it
// goes down (core/ui/UiTree.h) and stays with it until it comes up:
//   Button, Toggle   click / flip when the touch comes up on the same control;
//   Slider           follows the touch from the moment it goes down;
//   TouchButton      holds its input button while the touch rests;
//   TouchStick       follows the touch;
//   scroll view      a touch that moves dragThreshold pixels on a scroll view's content (not
//                    on a slider or stick) scrolls it instead and the control it began on is let
//                    go without a click. The wheel scrolls the view under the pointer.
//
// With an input system, the front end's events are queued there and handled at the start of the
// next frame, before the buttons are sampled (and recorded with the frame for replays); without
// one they are handled at once.
#include <map>

#include "core/input/PointerEvent.h"
#include "core/object/Ref.h"
#include "core/ui/UiTree.h"

namespace zf {

class InputSystem;
class ScrollRect;
class Selectable;
class World;

class UiInput {
 public:
  // Becomes the input system's pointer handler while it lives.
  UiInput(World& world, InputSystem* input);
  ~UiInput();
  UiInput(const UiInput&) = delete;
  UiInput& operator=(const UiInput&) = delete;

  float dragThreshold = 10;  // pixels

  // The front end's events, in screen pixels (top-left origin). Pointer 0 is the mouse.
  void pointerDown(float x, float y, int pointer = 0);
  void pointerMove(float x, float y, int pointer = 0);
  void pointerUp(float x, float y, int pointer = 0);
  void wheel(float x, float y, float notches);

  // Handles one event at once.
  void handle(const PointerEvent& event);
  UiHit hitTest(float x, float y) const;

 private:
  struct Touch {
    Ref<Selectable> control;
    Ref<ScrollRect> scroll;
    Vec2 start{0, 0}, last{0, 0};
    bool scrolling = false;
  };
  void send(const PointerEvent& e);
  void down(const PointerEvent& e);
  void move(const PointerEvent& e);
  void up(const PointerEvent& e);
  void scrollWheel(const PointerEvent& e);

  World& m_world;
  InputSystem* m_input;
  std::map<int, Touch> m_touches;
};

}  // namespace zf
