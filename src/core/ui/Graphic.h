#pragma once
// Something a widget draws (an image, a text), with its colour. A graphic that is a raycast
// target catches touches at its rect: they go to the nearest control on it or above it, and
// nothing below it is touched.
#include "core/math/Types.h"
#include "core/object/Reflection.h"

namespace zf {

class Graphic : public Behaviour {
  ZF_COMPONENT(Graphic, Behaviour)
 public:
  Color color;
  bool raycastTarget = true;

 protected:
  Graphic() = default;
};

}  // namespace zf
