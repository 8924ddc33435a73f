#pragma once
// How the navigation mesh is baked: the walking agent's size and abilities and the voxel grid.
// project.json's "navigation" block names the same fields ({"agentRadius": 0.4, ...}).
#include "core/reflect/FieldTraits.h"

namespace zf {

struct NavSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;              // highest step walked up
  float agentSlope = 45;                // steepest walkable slope, degrees
  float cellSize = 0;                   // voxel width; 0 for agentRadius / 2
  float cellHeight = 0;                 // voxel height; 0 for half the cell size
  float minRegionArea = 2;              // square units: smaller islands are dropped
  float mergeRegionArea = 20;           // square units: smaller regions are merged into neighbours
  float maxEdgeLength = 12;             // units
  float maxSimplificationError = 1.3f;  // voxels
  float detailSampleDistance = 6;       // cells
  float detailSampleMaxError = 1;       // cell heights
  int tileSize = 128;                   // cells along a tile's side; tiles bake in parallel
  int bakeThreads = 0;                  // 0: one per processor core, at most 8
  int layerMask = -1;                   // layers whose colliders are baked
  int maxAgents = 128;

  // Throws std::invalid_argument naming the first setting that would make no mesh (or one no
  // bake can hold); read() checks every project's settings so.
  void check() const;
  float effectiveCellSize() const { return cellSize > 0 ? cellSize : agentRadius / 2; }
  float effectiveCellHeight() const {
    return cellHeight > 0 ? cellHeight : effectiveCellSize() * 0.5f;
  }

  // Reads the fields named in `j` (an object), keeping the others; throws FieldError naming a
  // bad or unknown entry.
  static NavSettings read(const Json& j);

  static void reflect(RecordFields<NavSettings>& r);
};

}  // namespace zf
