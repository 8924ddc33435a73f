/*
 * Turns a slider's clamped value into display text and stores it in the sibling Text during
 * update, doing nothing while either one is missing.
 */
#include "core/ui/SliderValue.h"

#include <algorithm>
#include <cstdio>

#include "core/ui/Slider.h"
#include "core/ui/Text.h"

namespace zf {

ZF_REGISTER(SliderValue) {
  r.field("slider", &SliderValue::slider)
      .field("scale", &SliderValue::scale)
      .field("decimals", &SliderValue::decimals)
      .field("suffix", &SliderValue::suffix);
}

std::string SliderValue::shown(float value) const {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 6),
                static_cast<double>(value) * static_cast<double>(scale));
  // "-0" reads as a fault
  std::string s = buf;
  // With two decimals, -0.001 prints as "-0.00", which holds nothing but '-', '0' and '.', so the
  // sign goes; "-0.01" keeps its sign.
  if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s + suffix;
}

void SliderValue::onUpdate() {
  Text* text = getComponent<Text>();
  if (!slider || !text) return;
  std::string s = shown(slider->value());
  if (text->text != s) text->text = std::move(s);
}

}  // namespace zf
