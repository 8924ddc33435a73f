#pragma once
// The navigation mesh as game code reaches it: engine().navigation(). It reads the world's
// navigation server (Backends::navigation); without one there is no mesh and nothing is found.
#include <vector>

#include "core/math/Types.h"
#include "core/nav/NavMesh.h"
#include "core/object/Backends.h"

namespace zf {

class Navigation {
 public:
  explicit Navigation(const Backends& backends) : m_backends(backends) {}

  // The mesh point nearest `source` within maxDistance (a sphere) on an area of the mask; false
  // (and hit.hit false) when there is none or no mesh.
  bool samplePosition(Vec3 source, NavMeshHit& hit, float maxDistance,
                      int areaMask = NavMesh::kAllAreas) const;
  // The corners of the shortest path from `from` to `to` (see NavServer::calculatePath);
  // PathInvalid without a mesh.
  NavMeshPathStatus calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners,
                                  int areaMask = NavMesh::kAllAreas) const;
  bool hasMesh() const;
  // Bakes the mesh again from the loaded scenes (see NavServer::bake).
  bool bake();

  NavServer* server() const { return m_backends.navigation; }

 private:
  const Backends& m_backends;
};

}  // namespace zf
