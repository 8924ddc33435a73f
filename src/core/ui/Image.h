#pragma once
// A picture filling the widget's rect: a sprite asset by name (drawn with
// engine().render().drawTexture(rect, sprite, color)), tinted by `color`; without a sprite a plain
// rect of that colour.
#include <string>

#include "core/ui/Graphic.h"

namespace zf {

class Image : public Graphic {
  ZF_COMPONENT(Image, Graphic)
 public:
  std::string sprite;
  bool preserveAspect = false;
};

}  // namespace zf
