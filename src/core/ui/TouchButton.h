#pragma once
// An on-screen button of the touch controls: holds the input button `button` while a touch
// rests on it (core/input/InputSystem.h gives the frame-exact edges). Several fingers on it, or
// another source holding the same name, keep the button held until the last lets go. Disabling
// or hiding it lets go.
#include <string>

#include "core/input/InputSystem.h"
#include "core/ui/Selectable.h"

namespace zf {

class TouchButton : public Selectable {
  ZF_COMPONENT(TouchButton, Selectable)
 public:
  std::string button;

  bool isHeld() const { return m_touches > 0; }

  void onCreate() override;
  void onDisable() override;

 protected:
  void onPointerDown(const PointerData& p) override;
  void onPointerUp(const PointerData& p, bool inside) override;
  void onPointerCancel(int pointer) override;

 private:
  void letGo();
  InputSystem* input() const;

  int m_touches = 0;
  InputSourceId m_source = 0;
};

}  // namespace zf
