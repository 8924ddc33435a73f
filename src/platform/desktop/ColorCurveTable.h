#pragma once
// The colour-correction curves as a lookup table for the post pass: entry i holds each channel's
// curve at i / 255 (RGBA8, alpha 255). Saturation is not per channel, so the shader applies it
// after the lookup, with the same luma as applyColorCorrection.
#include <array>
#include <cstdint>

namespace zf {

class ColorCorrectionCurves;

inline constexpr int kCurveTableSize = 256;
using CurveTable = std::array<std::uint8_t, kCurveTableSize * 4>;

CurveTable curveTable(const ColorCorrectionCurves& curves);

}  // namespace zf
