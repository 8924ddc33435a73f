#pragma once
// An on-screen stick of the touch controls, driving two input axes (up is positive).
//   Joystick  the offset of the touch from the stick's centre, `radius` canvas units for full
//             deflection (half the smaller side of its rect when 0), clamped to the unit circle;
//             back to 0 when let go. `handle` (the knob) follows the offset.
//   Touchpad  the drag since the last frame: `sensitivity` axis units per canvas unit moved,
//             counted for one frame (camera look).
// Disabling or hiding it centres it.
#include <string>

#include "core/input/InputSystem.h"
#include "core/math/Types.h"
#include "core/ui/Selectable.h"

namespace zf {

class UIRect;

enum class StickMode { Joystick, Touchpad };

class TouchStick : public Selectable {
  ZF_COMPONENT(TouchStick, Selectable)
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  StickMode mode = StickMode::Joystick;
  float radius = 0;
  float sensitivity = 0.1f;
  Ref<UIRect> handle;

  // The joystick's offset now, each axis in [-1, 1] (up positive); 0 for a touchpad.
  Vec2 offset() const { return m_offset; }

  bool capturesDrag() const override { return true; }
  void onCreate() override;
  void onDisable() override;

 protected:
  void onPointerDown(const PointerData& p) override;
  void onPointerDrag(const PointerData& p) override;
  void onPointerUp(const PointerData& p, bool inside) override;
  void onPointerCancel(int pointer) override;

 private:
  void setOffset(Vec2 offset);
  float radiusUnits(const PointerData& p) const;
  InputSystem* input() const;

  Vec2 m_offset{0, 0};
  float m_knobRange = 0;  // canvas units the knob moves at full deflection
  InputSourceId m_source = 0;
};

}  // namespace zf
