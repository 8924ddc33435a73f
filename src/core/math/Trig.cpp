#include "core/math/Trig.h"

#include <cmath>
#include <limits>

namespace zf::math {

namespace {

constexpr double kPi = 0x1.921fb54442d18p1;
constexpr double kHalfPi = 0x1.921fb54442d18p0;
constexpr double kHalfPiLo = 0x1.1a62633145c07p-54;  // pi/2 - kHalfPi
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
// pi/2 in two parts for the tangent's reduction: k * kHalfPiHi is exact for |k| < 2^20.
constexpr double kHalfPiHi = 0x1.921fb544p0;
constexpr double kHalfPiTail = (kHalfPi - kHalfPiHi) + kHalfPiLo;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Series coefficients, computed once by the compiler (IEEE division: the same on every machine).
struct Series {
  double atan[11], sin[9], cos[9];
};
constexpr Series makeSeries() {
  Series s{};
  for (int k = 1; k <= 11; ++k)
    s.atan[k - 1] = (k % 2 ? -1.0 : 1.0) / (2 * k + 1);
  double sinTerm = 1, cosTerm = 1;
  for (int k = 1; k <= 9; ++k) {
    sinTerm = -sinTerm / ((2 * k) * (2 * k + 1));
    cosTerm = -cosTerm / ((2 * k - 1) * (2 * k));
    s.sin[k - 1] = sinTerm;
    s.cos[k - 1] = cosTerm;
  }
  return s;
}
constexpr Series kSeries = makeSeries();

// atan on [0, 1]: two half-angle steps, atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), bring t
// below tan(pi/16) ~ 0.199, where eleven terms of the series reach double precision.
double atanUnit(double t) {
  for (int i = 0; i < 2; ++i)
    t = t / (1.0 + std::sqrt(1.0 + t * t));
  const double z = t * t;
  double p = 0;
  for (int k = 10; k >= 0; --k)
    p = kSeries.atan[k] + z * p;
  return 4.0 * (t + t * z * p);
}

// sin and cos on [-pi/4, pi/4] from their series; nine terms reach double precision.
double sinSmall(double r) {
  const double z = r * r;
  double p = 0;
  for (int k = 8; k >= 0; --k)
    p = kSeries.sin[k] + z * p;
  return r + r * z * p;
}

double cosSmall(double r) {
  const double z = r * r;
  double p = 0;
  for (int k = 8; k >= 0; --k)
    p = kSeries.cos[k] + z * p;
  return 1.0 + z * p;
}

}  // namespace

double atan(double x) {
  if (std::isnan(x)) return x;
  const double a = std::fabs(x);
  const double r = a <= 1.0 ? atanUnit(a) : (kHalfPi - atanUnit(1.0 / a)) + kHalfPiLo;
  return std::copysign(r, x);
}

double atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (y == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
  if (x == 0) return std::copysign(kHalfPi, y);
  if (std::isinf(x)) {
    if (std::isinf(y)) return std::copysign(std::signbit(x) ? 3 * kQuarterPi : kQuarterPi, y);
    return std::copysign(std::signbit(x) ? kPi : 0.0, y);
  }
  if (std::isinf(y)) return std::copysign(kHalfPi, y);
  const double ay = std::fabs(y), ax = std::fabs(x);
  double r = ay <= ax ? atanUnit(ay / ax) : (kHalfPi - atanUnit(ax / ay)) + kHalfPiLo;
  if (x < 0) r = kPi - r;
  return std::copysign(r, y);
}

double asin(double x) {
  if (!(std::fabs(x) <= 1.0)) return kNaN;
  return atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double acos(double x) {
  if (!(std::fabs(x) <= 1.0)) return kNaN;
  return atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double tan(double x) {
  if (!std::isfinite(x)) return kNaN;
  if (x == 0) return x;  // keeps the sign of zero
  const double k = std::nearbyint(x * kTwoOverPi);
  const double r = (x - k * kHalfPiHi) - k * kHalfPiTail;
  const double s = sinSmall(r), c = cosSmall(r);
  return std::fmod(k, 2.0) == 0 ? s / c : -c / s;
}

float atan(float x) {
  return static_cast<float>(atan(static_cast<double>(x)));
}
float atan2(float y, float x) {
  return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}
float asin(float x) {
  return static_cast<float>(asin(static_cast<double>(x)));
}
float acos(float x) {
  return static_cast<float>(acos(static_cast<double>(x)));
}
float tan(float x) {
  return static_cast<float>(tan(static_cast<double>(x)));
}

}  // namespace zf::math
