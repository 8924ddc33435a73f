#pragma once
// The value of a slider, written into the Text of its own object every frame: value × `scale`
// with `decimals` digits after the point, then `suffix` ("60%", "0.60").
#include <string>

#include "core/object/Reflection.h"

namespace zf {

class Slider;
class Text;

class SliderValue : public Behaviour {
  ZF_COMPONENT(SliderValue, Behaviour)
 public:
  Ref<Slider> slider;
  float scale = 1;
  int decimals = 2;  // 0 to 6
  std::string suffix;

  // What the text shows for `value`.
  std::string shown(float value) const;

  void onUpdate() override;
};

}  // namespace zf
