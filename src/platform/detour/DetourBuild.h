#pragma once
// Baking a Detour mesh with Recast: the voxel configuration the settings give and the whole
// pipeline (rasterise, filter, partition, contours, polygons, detail, Detour data).
#include <Recast.h>

#include "core/nav/NavServer.h"

class dtNavMesh;

namespace zf {

// The Recast configuration for geometry within [bmin, bmax].
rcConfig recastConfig(const NavSettings& s, const float* bmin, const float* bmax);

// The baked mesh, or null when nothing walkable came out (the reason in `error`).
dtNavMesh* bakeNavMesh(const NavBuildInput& input, const NavSettings& settings, std::string& error);

// Polygon flags are one bit per area, so an area mask filters them directly.
inline unsigned short areaFlag(int area) {
  return static_cast<unsigned short>(1u << (area & 15));
}

}  // namespace zf
