#pragma once
// Triangle geometry: positions, unit normals and texture coordinates per vertex, and three
// indices a triangle. A triangle (a, b, c) faces the way cross(b - a, c - a) points, which is
// out of the solid primitives and up from the plane and the terrain; the quad faces back (-Z).
//
// Meshes are assets ("meshes" kind, content/assets/meshes.json), made procedurally from a
// description (core/render/MeshPrimitives.h); Mesh::primitive gives the standard shapes to code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math/Types.h"

namespace zf {

struct MeshBounds {
  Vec3 min{0, 0, 0}, max{0, 0, 0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct Mesh {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;
  MeshBounds bounds;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  void recalculateBounds();

  // The standard shapes at their standard sizes, shared: a box of 1, a sphere of diameter 1, a
  // capsule and a cylinder of diameter 1 and height 2, a plane of 10 x 10 and a quad of 1 x 1.
  static std::shared_ptr<const Mesh> primitive(PrimitiveType type);
};

}  // namespace zf
