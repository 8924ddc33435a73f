#pragma once
// Inverse trigonometry and the tangent, the same bits on every machine. The C library's versions
// differ between processors and library builds in the last bit (x86-64 and arm64 glibc disagree
// on atan2f, acosf, asinf, atanf and tanf), and a replay or a seeded run that shares recordings
// across machines must not. These use only + - * / and sqrt, which IEEE 754 rounds exactly, in
// double, so a float result is the correctly rounded value but for rare near-ties. Radians.
// tan reduces its argument in two parts: exact to a few ulp up to |x| ~ 1e6, looser above.
namespace zf::math {

double atan(double x);
double atan2(double y, double x);  // the C library's special cases (signed zeros, infinities)
double asin(double x);             // NaN outside [-1, 1]
double acos(double x);             // NaN outside [-1, 1]
double tan(double x);

float atan(float x);
float atan2(float y, float x);
float asin(float x);
float acos(float x);
float tan(float x);

}  // namespace zf::math
