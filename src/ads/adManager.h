#pragma once
// The in-match ad component below the match controller; the reward flows fill it in.
#include "core/object/Reflection.h"

namespace zf {

class adManager : public Behaviour {
  ZF_COMPONENT(adManager, Behaviour)
};

}  // namespace zf
