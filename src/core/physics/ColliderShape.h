#pragma once
// The geometry of a collider as plain values, for the physics server and the navigation bake.
// Sizes are in the collider's local space; scaled() applies the object's scale the way the
// simulation does: box sizes per axis, sphere radii by the largest axis, capsule length by its
// own axis and its radius by the larger of the other two.
#include <vector>

#include "core/math/Types.h"
#include "core/physics/Bounds.h"

namespace zf {

struct TriangleMesh;

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};                  // box
  float radius = 0.5f;                 // sphere, capsule
  float height = 2;                    // capsule, end to end
  int direction = 1;                   // capsule axis: 0 X, 1 Y, 2 Z
  const TriangleMesh* mesh = nullptr;  // mesh
  Vec3 meshScale{1, 1, 1};             // mesh: applied to its vertices (may mirror)
};

ColliderShape scaled(const ColliderShape& shape, Vec3 scale);

// World box of a scaled shape placed at `position` with `rotation` (the object's pose).
Bounds worldBounds(const ColliderShape& scaledShape, Vec3 position, Quat rotation);

// Appends the scaled shape's surface as world-space triangles, each wound so that
// (b - a) x (c - a) points out of the solid. Spheres and capsules come as low-poly hulls.
void appendTriangles(const ColliderShape& scaledShape, Vec3 position, Quat rotation,
                     std::vector<Vec3>& vertices, std::vector<int>& triangles);

}  // namespace zf
