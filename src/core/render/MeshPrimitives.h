#pragma once
// The procedural shapes every mesh of the game is made from, centred on the origin (the terrain
// starts at it). Segment and ring counts set how round the round ones are.
#include <cstdint>
#include <vector>

#include "core/render/Mesh.h"

namespace zf::primitives {

Mesh box(Vec3 size);
Mesh sphere(float radius, int segments, int rings);
// Height end to end, caps included; a height below the diameter makes a sphere.
Mesh capsule(float radius, float height, int segments, int rings);
// A capsule whose two balls differ: the side is the cone touching both, normals smooth all over
// (a limb, a torso). Height end to end; balls that overlap fully give the larger one.
Mesh taperedCapsule(float bottomRadius, float topRadius, float height, int segments, int rings);
// Without caps: an open tube (a wall round a circle).
Mesh cylinder(float radius, float height, int segments, bool caps = true);
// In the XZ plane, facing up, split into subdivisions x subdivisions squares.
Mesh plane(Vec2 size, int subdivisions);
// In the XY plane, facing back (-Z).
Mesh quad(Vec2 size);
// A height field over [0, size.x] x [0, size.z]: `heights` holds resolution x resolution values
// in [0, 1] (rows along Z, each along X), scaled by size.y.
Mesh terrain(Vec3 size, int resolution, const std::vector<float>& heights);
// Smooth value noise in [0, 1] for a terrain: `frequency` hills across, `octaves` layers of
// finer detail at half the height each.
std::vector<float> noiseHeights(int resolution, std::uint64_t seed, float frequency, int octaves);

}  // namespace zf::primitives
