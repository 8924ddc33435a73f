#pragma once
// Ends an effect by itself: destroys its object `lifetime` seconds of game time (scaled: the pause
// holds it) after it was first enabled on an active object. Effect templates (muzzle flashes,
// sparks, blood, tracers) carry it, inactive, so the template stays and each clone switched on
// counts its own lifetime.
#include "core/object/Reflection.h"

namespace zf {

class AutoDestroy : public Behaviour {
  ZF_COMPONENT(AutoDestroy, Behaviour)
 public:
  float lifetime = 1;

  void onEnable() override;

 private:
  void expire();
  bool m_counting = false;
};

}  // namespace zf
