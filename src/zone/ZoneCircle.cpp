/*
 * Registers Radius as a reflected field, so it is reachable by name.
 */
#include "zone/ZoneCircle.h"

namespace zf {

ZF_REGISTER(ZoneCircle) {
  r.field("Radius", &ZoneCircle::Radius);
}

}  // namespace zf
