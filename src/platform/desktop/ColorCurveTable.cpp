/*
 * Samples the three channel curves at 256 even steps of grey into RGBA bytes.
 */
#include "platform/desktop/ColorCurveTable.h"

#include <cmath>

#include "core/render/ColorCorrectionCurves.h"

namespace zf {

CurveTable curveTable(const ColorCorrectionCurves& curves) {
  CurveTable t{};
  // Rounds to the nearest byte: 0.5 gives 127.5, stored as 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
  for (int i = 0; i < kCurveTableSize; ++i) {
    // Entry 51 samples the curves at 0.2, and entry 255 at exactly 1.
    const float v = static_cast<float>(i) / (kCurveTableSize - 1);
    const Color c = applyColorCorrection({v, v, v, 1}, curves.redChannel, curves.greenChannel,
                                         curves.blueChannel, 1);
    t[4 * i] = byte(c.r);
    t[4 * i + 1] = byte(c.g);
    t[4 * i + 2] = byte(c.b);
    t[4 * i + 3] = 255;
  }
  return t;
}

}  // namespace zf
