/*
 * Computes a mesh's bounding box in one pass over its vertices, and checks that its index list
 * forms whole triangles over existing vertices.
 */
#include "core/physics/TriangleMesh.h"

#include <stdexcept>
#include <string>

namespace zf {

Bounds TriangleMesh::localBounds() const {
  if (vertices.empty()) return {};
  // Starting from the first vertex instead of zero keeps the origin out of a box that does not
  // contain it.
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return Bounds::fromMinMax(lo, hi);
}

void TriangleMesh::validate() const {
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("triangle index count " + std::to_string(triangles.size()) +
                                " is not a multiple of 3");
  const auto n = static_cast<int>(vertices.size());
  for (int i : triangles)
    if (i < 0 || i >= n)
      throw std::invalid_argument("vertex index " + std::to_string(i) + " out of range (" +
                                  std::to_string(n) + " vertices)");
}

}  // namespace zf
