#pragma once
// Switches its own object on and off from scene-bound events (a button that closes its panel, a
// panel hidden after a login): Show(), Hide(), SetActive(on). It works on an inactive object too,
// since bindings call it directly.
#include "core/object/Reflection.h"

namespace zf {

class ActiveSwitch : public Component {
  ZF_COMPONENT(ActiveSwitch, Component)
 public:
  void Show();
  void Hide();
  void SetActive(bool on);
};

}  // namespace zf
