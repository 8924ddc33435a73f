/*
 * Maps a colour through three channel curves and then scales its distance from grey, and converts
 * curves to and from the point lists used in scene files. Only time and value pass through those
 * lists; tangents are not written out.
 */
#include "core/render/ColorCorrectionCurves.h"

#include "core/math/Math.h"

namespace zf {

ZF_REGISTER(ColorCorrectionCurves) {
  r.property("redChannel", &ColorCorrectionCurves::redPoints, &ColorCorrectionCurves::setRedPoints)
      .property("greenChannel", &ColorCorrectionCurves::greenPoints,
                &ColorCorrectionCurves::setGreenPoints)
      .property("blueChannel", &ColorCorrectionCurves::bluePoints,
                &ColorCorrectionCurves::setBluePoints)
      .field("saturation", &ColorCorrectionCurves::saturation);
}

Color applyColorCorrection(Color c, const Curve& red, const Curve& green, const Curve& blue,
                           float saturation) {
  auto channel = [](const Curve& curve, float v) {
    // The inner clamp keeps the lookup within [0, 1]; the outer one cuts off a curve that
    // overshoots between its keys.
    return math::clamp01(curve.evaluate(math::clamp01(v)));
  };
  Color out{channel(red, c.r), channel(green, c.g), channel(blue, c.b), c.a};
  if (saturation != 1) {
    // Rec. 709 luma: the grey a colour fades to.
    const float grey = 0.2126f * out.r + 0.7152f * out.g + 0.0722f * out.b;
    // Pure red at saturation 0.5 has grey 0.2126, so red becomes 0.6063 and the other two 0.1063.
    auto push = [&](float v) { return math::clamp01(grey + (v - grey) * saturation); };
    out = {push(out.r), push(out.g), push(out.b), out.a};
  }
  return out;
}

std::vector<Vec2> ColorCorrectionCurves::pointsOf(const Curve& curve) {
  std::vector<Vec2> out;
  for (const Curve::Key& k : curve.keys())
    out.push_back({k.time, k.value});
  return out;
}

Curve ColorCorrectionCurves::curveOf(const std::vector<Vec2>& points) {
  Curve c;
  for (const Vec2& p : points)
    c.addKey(p.x, p.y);
  return c;
}

}  // namespace zf
