#pragma once
// A triangle-mesh collider for level geometry and terrain. It is meant to be static: under a
// rigid body it follows the body as an obstacle but adds nothing to the body's mass; give moving
// bodies primitive colliders.
#include <memory>

#include "core/physics/Collider.h"
#include "core/physics/TriangleMesh.h"
#include "core/scene/Assets.h"

namespace zf {

class MeshCollider : public Collider {
  ZF_COMPONENT(MeshCollider, Collider)
 public:
  // The mesh by asset name (scene files) ...
  Asset<TriangleMesh> sharedMesh() const { return m_mesh; }
  void setSharedMesh(Asset<TriangleMesh> mesh);
  // ... or made in code.
  void setMesh(std::shared_ptr<const TriangleMesh> mesh);
  const TriangleMesh* mesh() const { return m_mesh.get(); }
  ColliderShape shape() const override;

 private:
  Asset<TriangleMesh> m_mesh;
};

}  // namespace zf
