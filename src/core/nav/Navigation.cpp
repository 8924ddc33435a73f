/*
 * Forwards each query to the server currently in the navigation slot, looked up again on every
 * call, so a server made or destroyed later is noticed.
 */
#include "core/nav/Navigation.h"

#include "core/nav/NavServer.h"

namespace zf {

bool Navigation::samplePosition(Vec3 source, NavMeshHit& hit, float maxDistance,
                                int areaMask) const {
  // Reset first, so a reused hit does not keep an earlier result when there is no server.
  hit = NavMeshHit{};
  NavServer* s = server();
  return s && s->samplePosition(source, maxDistance, areaMask, hit);
}

NavMeshPathStatus Navigation::calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners,
                                            int areaMask) const {
  corners.clear();
  const NavServer* s = server();
  return s ? s->calculatePath(from, to, areaMask, corners) : NavMeshPathStatus::PathInvalid;
}

bool Navigation::hasMesh() const {
  const NavServer* s = server();
  return s && s->hasMesh();
}

bool Navigation::bake() {
  NavServer* s = server();
  return s && s->bake();
}

}  // namespace zf
