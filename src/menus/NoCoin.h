#pragma once
// The not-enough-coins notice: it hides itself 2 s after it is shown.
#include "core/object/Reflection.h"

namespace zf {

class NoCoin : public Behaviour {
  ZF_COMPONENT(NoCoin, Behaviour)
 public:
  void Hide();

  void onEnable() override;
};

}  // namespace zf
