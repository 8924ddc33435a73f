#pragma once
// What each graphics quality level changes in the desktop drawing: the lowest level draws the
// scene at half resolution without shadows, the highest at full resolution with the directional
// light's shadows (a 1024-texel map, what a phone's GPU affords), the levels between at full
// resolution without shadows.
namespace zf {

struct QualityProfile {
  float resolutionScale = 1;  // of the window's drawable size
  bool shadows = false;
  int shadowMapSize = 0;  // texels a side
};

QualityProfile qualityProfile(int level, int levelCount);

}  // namespace zf
