/*
 * Builds collision meshes from JSON assets and lets a collider present one as its shape. Both
 * setters end in setSharedMesh(), which stores the mesh before it announces the change, so shape()
 * already gives the new one.
 */
#include "core/physics/MeshCollider.h"

#include <stdexcept>

#include "core/reflect/JsonReader.h"

namespace zf {

namespace {
std::shared_ptr<TriangleMesh> makeMesh(const Json& d, const std::string& /*name*/, AssetLibrary&) {
  auto mesh = std::make_shared<TriangleMesh>();
  try {
    const JsonObject j(d, {}, {});
    j.only({"vertices", "triangles"});
    mesh->vertices = j.required<std::vector<Vec3>>("vertices");
    mesh->triangles = j.required<std::vector<int>>("triangles");
    mesh->validate();
  } catch (const std::exception& e) {
    // Reading and validation errors alike leave as AssetError with their text kept.
    throw AssetError(e.what());
  }
  return mesh;
}

// The constant exists for its initialiser, which registers the loader during static
// initialisation.
[[maybe_unused]] const bool kRegistered = [] {
  AssetLibrary::registerKind<TriangleMesh>("collisionMeshes", &makeMesh);
  return true;
}();
}  // namespace

void MeshCollider::setSharedMesh(Asset<TriangleMesh> mesh) {
  m_mesh = std::move(mesh);
  shapeChanged();
}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
  Asset<TriangleMesh> a;
  a.ptr = std::move(mesh);
  setSharedMesh(std::move(a));
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  // The shape only borrows the mesh; it must not be used after the collider has dropped its mesh.
  s.mesh = m_mesh.get();
  return s;
}

ZF_REGISTER(MeshCollider) {
  r.property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::setSharedMesh);
}

}  // namespace zf
