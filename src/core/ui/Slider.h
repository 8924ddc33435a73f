#pragma once
// A value between minValue and maxValue, dragged along the widget. The value is always read
// clamped to the range (and rounded with wholeNumbers), whatever order the fields were loaded in.
// `fillRect` is stretched from the start to the value and `handleRect` sits at the value.
//
// The registered field "value" (scene files, cloning, the console's set) stores without
// notifying; setValue (also an operation by name) notifies onValueChanged when the value read
// back changes. A touch sets the value at the touch point and follows the drag.
#include "core/object/Event.h"
#include "core/ui/Selectable.h"

namespace zf {

class UIRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  ZF_COMPONENT(Slider, Selectable)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<UIRect> fillRect;
  Ref<UIRect> handleRect;
  Event<float> onValueChanged;

  float value() const { return constrain(m_value); }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  // Moves the fill and handle rects to the value.
  void updateVisuals();

  bool capturesDrag() const override { return true; }
  void onCreate() override;

 protected:
  void onPointerDown(const PointerData& p) override;
  void onPointerDrag(const PointerData& p) override;

 private:
  float constrain(float v) const;
  void setFromPoint(const PointerData& p);

  float m_value = 0;
};

}  // namespace zf
