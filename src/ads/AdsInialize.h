#pragma once
// A scene may carry it; it does nothing.
#include "core/object/Reflection.h"

namespace zf {

class AdsInialize : public Behaviour {
  ZF_COMPONENT(AdsInialize, Behaviour)
};

}  // namespace zf
