/*
 * Computes the bounds of a mesh and serves the six standard shapes as shared, immutable meshes.
 */
#include "core/render/Mesh.h"

#include <algorithm>

#include "core/render/MeshPrimitives.h"

namespace zf {

void Mesh::recalculateBounds() {
  // front() on an empty vector is undefined, so no vertices give a zero box.
  if (positions.empty()) {
    bounds = {};
    return;
  }
  // Starting from a vertex rather than zero keeps the origin out: x values of 5 to 7 give 5..7,
  // not 0..7.
  bounds.min = bounds.max = positions.front();
  for (const Vec3& p : positions) {
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
}

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveType type) {
  static const auto make = [](PrimitiveType t) {
    Mesh m;
    switch (t) {
      case PrimitiveType::Box:
        m = primitives::box({1, 1, 1});
        m.name = "Cube";
        break;
      case PrimitiveType::Sphere:
        m = primitives::sphere(0.5f, 24, 16);
        m.name = "Sphere";
        break;
      case PrimitiveType::Capsule:
        m = primitives::capsule(0.5f, 2, 24, 16);
        m.name = "Capsule";
        break;
      case PrimitiveType::Cylinder:
        m = primitives::cylinder(0.5f, 2, 32);
        m.name = "Cylinder";
        break;
      case PrimitiveType::Plane:
        m = primitives::plane({10, 10}, 10);
        m.name = "Plane";
        break;
      case PrimitiveType::Quad:
        m = primitives::quad({1, 1});
        m.name = "Quad";
        break;
    }
    return std::make_shared<const Mesh>(std::move(m));
  };
  // All six are built on the first call. The enum value is the index, so this order must match
  // PrimitiveType.
  static const std::shared_ptr<const Mesh> shapes[] = {
      make(PrimitiveType::Box),      make(PrimitiveType::Sphere), make(PrimitiveType::Capsule),
      make(PrimitiveType::Cylinder), make(PrimitiveType::Plane),  make(PrimitiveType::Quad),
  };
  return shapes[static_cast<int>(type)];
}

}  // namespace zf
