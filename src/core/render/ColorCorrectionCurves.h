#pragma once
// The colour-correction camera effect: each channel goes through its curve (over [0, 1], the
// result clamped to [0, 1]), then the colour is pushed toward or away from its grey by
// `saturation` (0 grey, 1 unchanged, above 1 stronger). Identity curves and saturation 1 leave
// colours exactly as they are. It acts while enabled on the main camera's object; the desktop
// renderer applies it to the frame (through applyColorCorrection, or a table made with it).
//
// In scene files a curve is a list of [time, value] points with smooth tangents:
//   "redChannel": [[0, 0], [0.5, 0.6], [1, 1]]
#include <vector>

#include "core/math/Curve.h"
#include "core/object/Reflection.h"

namespace zf {

// Alpha is kept.
Color applyColorCorrection(Color color, const Curve& red, const Curve& green, const Curve& blue,
                           float saturation);

class ColorCorrectionCurves : public Behaviour {
  ZF_COMPONENT(ColorCorrectionCurves, Behaviour)
 public:
  Curve redChannel = Curve::linear(0, 0, 1, 1);
  Curve greenChannel = Curve::linear(0, 0, 1, 1);
  Curve blueChannel = Curve::linear(0, 0, 1, 1);
  float saturation = 1;

  Color apply(Color color) const {
    return applyColorCorrection(color, redChannel, greenChannel, blueChannel, saturation);
  }

  // The curves as scene points.
  std::vector<Vec2> redPoints() const { return pointsOf(redChannel); }
  void setRedPoints(std::vector<Vec2> points) { redChannel = curveOf(points); }
  std::vector<Vec2> greenPoints() const { return pointsOf(greenChannel); }
  void setGreenPoints(std::vector<Vec2> points) { greenChannel = curveOf(points); }
  std::vector<Vec2> bluePoints() const { return pointsOf(blueChannel); }
  void setBluePoints(std::vector<Vec2> points) { blueChannel = curveOf(points); }

 private:
  static std::vector<Vec2> pointsOf(const Curve& curve);
  static Curve curveOf(const std::vector<Vec2>& points);
};

}  // namespace zf
