#pragma once
// An authored candidate circle of the safe zone: centred on its object, of radius Radius.
#include "core/object/Reflection.h"

namespace zf {

class ZoneCircle : public Behaviour {
  ZF_COMPONENT(ZoneCircle, Behaviour)
 public:
  float Radius = 0;
};

}  // namespace zf
