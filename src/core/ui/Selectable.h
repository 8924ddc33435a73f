#pragma once
// The base of the widgets a touch works: buttons, toggles, sliders and the on-screen touch
// controls. A selectable takes touches only while `interactable` and active and enabled; a
// non-interactable one still catches the touches at its rect (nothing below it is touched).
//
// The widget tree's input (core/ui/UiInput.h) calls the pointer hooks with the widget's screen
// rect; a press ends with pointerUp (inside or outside the widget) or, when a scroll view takes
// the touch over, with pointerCancel.
#include "core/math/Types.h"
#include "core/object/Reflection.h"
#include "core/render/Rect.h"

namespace zf {

// Tints of a control's graphics by state, for the drawing: they tint everything the control owns,
// its labels included. A control that is not interactable is also drawn greyed, unless its
// disabled colour is its normal one (bars and markers that only show a value).
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void reflect(RecordFields<ColorBlock>& r) {
    r.field("normalColor", &ColorBlock::normalColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("disabledColor", &ColorBlock::disabledColor);
  }
};

struct PointerData {
  int pointer = 0;
  Vec2 position{0, 0};  // screen pixels
  Vec2 delta{0, 0};     // since the last event of this pointer
  Rect rect;            // the widget's screen rect now
  float scale = 1;      // pixels per canvas unit at the widget
};

class Selectable : public Behaviour {
  ZF_COMPONENT(Selectable, Behaviour)
 public:
  bool interactable = true;
  ColorBlock colors;

  bool isInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return m_presses > 0; }
  // The tint for the current state.
  Color tint() const;

  // Drags on this widget move it, never the scroll view around it (sliders, sticks).
  virtual bool capturesDrag() const { return false; }

  void pointerDown(const PointerData& p);
  void pointerDrag(const PointerData& p);
  void pointerUp(const PointerData& p, bool inside);
  void pointerCancel(int pointer);

  void onDisable() override;

 protected:
  Selectable() = default;
  virtual void onPointerDown(const PointerData&) {}
  virtual void onPointerDrag(const PointerData&) {}
  virtual void onPointerUp(const PointerData&, bool /*inside*/) {}
  virtual void onPointerCancel(int /*pointer*/) {}

 private:
  int m_presses = 0;
};

}  // namespace zf
