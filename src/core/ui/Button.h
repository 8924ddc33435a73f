#pragma once
// A push button. A touch that goes down and comes up on it clicks it. onClick runs its scene
// bindings in order, then the listeners added in code.
#include "core/object/Event.h"
#include "core/ui/Selectable.h"

namespace zf {

class Button : public Selectable {
  ZF_COMPONENT(Button, Selectable)
 public:
  Event<> onClick;

  // Clicks it as a touch would (front ends, tests, the console). Nothing happens, and false is
  // answered, while it is not interactable or not active and enabled.
  bool click();

 protected:
  void onPointerUp(const PointerData& p, bool inside) override;
};

}  // namespace zf
