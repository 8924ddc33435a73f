#include "core/physics/MeshCollider.h"

#include <stdexcept>

namespace zf {

namespace {
std::shared_ptr<TriangleMesh> makeMesh(const Json& d, const std::string& name) {
  auto mesh = std::make_shared<TriangleMesh>();
  struct NoRefs : RefResolver {
    SceneObject* resolveObject(const std::string&) override { return nullptr; }
    Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
    std::string pathOf(const SceneObject*) override { return {}; }
    std::string pathOf(const Component*) override { return {}; }
  } refs;
  try {
    if (!d.is_object() || !d.contains("vertices") || !d.contains("triangles"))
      throw FieldError("expected {\"vertices\": [...], \"triangles\": [...]}");
    FieldTraits<std::vector<Vec3>>::read(d["vertices"], mesh->vertices, refs);
    FieldTraits<std::vector<int>>::read(d["triangles"], mesh->triangles, refs);
    mesh->validate();
  } catch (const std::exception& e) {
    throw AssetError("collision mesh \"" + name + "\": " + e.what());
  }
  return mesh;
}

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
  s.mesh = m_mesh.get();
  return s;
}

ZF_REGISTER(MeshCollider) {
  r.property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::setSharedMesh);
}

}  // namespace zf
