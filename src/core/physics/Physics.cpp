/*
 * Turns cast arguments into a checked CastQuery and hands it to the world's physics server, which
 * does the actual search. The server is looked up at each call; without one, casts miss, getters
 * return defaults and setters do nothing. Layer names are answered from m_layers and need no
 * server.
 */
#include "core/physics/Physics.h"

#include <cmath>

#include "core/physics/PhysicsServer.h"

namespace zf {

namespace {
// Fills the query; false when nothing can be hit.
bool prepare(const PhysicsServer* s, Vec3 origin, Vec3 direction, float maxDistance, int mask,
             QueryTriggerInteraction triggers, CastQuery& q) {
  // Written as a negated comparison so that NaN is refused along with zero and negative distances.
  if (!s || !(maxDistance > 0)) return false;
  const float len = glm::length(direction);
  // A direction near zero cannot be normalised. NaN fails the first test and an infinite length
  // the second.
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  q.origin = origin;
  // With a unit direction, maxDistance is measured in world units: (0, 0, 5) becomes (0, 0, 1), so
  // a limit of 10 reaches 10 units and not 50.
  q.direction = direction / len;
  q.maxDistance = std::isfinite(maxDistance) ? maxDistance : Physics::kMaxCastDistance;
  q.layerMask = mask;
  // Collide and Ignore override the world's setting; UseGlobal asks the server for it.
  q.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                  (triggers == QueryTriggerInteraction::UseGlobal && s->queriesHitTriggers());
  return true;
}
}  // namespace

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) const {
  PhysicsServer* s = server();
  CastQuery q;
  // A refused query returns before the server is called, so `hit` keeps its earlier contents.
  if (!prepare(s, origin, direction, maxDistance, layerMask, triggers, q)) return false;
  return s->raycast(q, hit);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) const {
  RaycastHit hit;
  return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
  PhysicsServer* s = server();
  CastQuery q;
  // The radius test comes first and also turns away NaN.
  if (!(radius > 0) || !prepare(s, origin, direction, maxDistance, layerMask, triggers, q))
    return false;
  return s->sphereCast(q, radius, hit);
}

Vec3 Physics::gravity() const {
  const PhysicsServer* s = server();
  // Without a server setGravity() stores nothing, so this default is returned even after a call to
  // it.
  return s ? s->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::setGravity(Vec3 g) {
  if (PhysicsServer* s = server()) s->setGravity(g);
}

bool Physics::queriesHitTriggers() const {
  const PhysicsServer* s = server();
  return s ? s->queriesHitTriggers() : true;
}

void Physics::setQueriesHitTriggers(bool on) {
  if (PhysicsServer* s = server()) s->setQueriesHitTriggers(on);
}

void Physics::syncTransforms() {
  if (PhysicsServer* s = server()) s->syncTransforms();
}

int Physics::nameToLayer(std::string_view name) const {
  return m_layers.nameToLayer(name);
}

const std::string& Physics::layerName(int layer) const {
  return m_layers.name(layer);
}

int Physics::layerMask(std::initializer_list<std::string_view> names) const {
  return m_layers.mask(names);
}

}  // namespace zf
