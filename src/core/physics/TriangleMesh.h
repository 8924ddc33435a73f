#pragma once
// Triangles of a mesh collider (level geometry): vertices in the object's local space and three
// vertex indices a triangle. Shared between colliders; never changed once made.
//
// Scene files name one by asset name; the descriptions live in content/assets/collisionMeshes.json:
//   {"Ground": {"vertices": [[0,0,0], [0,0,10], [10,0,0]], "triangles": [0, 1, 2]}}
#include <memory>
#include <vector>

#include "core/math/Types.h"
#include "core/physics/Bounds.h"

namespace zf {

struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;

  // Local box around the vertices (zero for an empty mesh).
  Bounds localBounds() const;
  // Throws std::invalid_argument when an index is out of range or the count is not a multiple of 3.
  void validate() const;
};

}  // namespace zf
