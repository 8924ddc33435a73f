#include "core/physics/Physics.h"

#include <cmath>

#include "core/physics/PhysicsServer.h"

namespace zf::Physics {

namespace {
// Fills the query; false when nothing can be hit.
bool prepare(PhysicsServer* s, Vec3 origin, Vec3 direction, float maxDistance, int mask,
             QueryTriggerInteraction triggers, CastQuery& q) {
  if (!s || !(maxDistance > 0)) return false;
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  q.origin = origin;
  q.direction = direction / len;
  q.maxDistance = std::isfinite(maxDistance) ? maxDistance : kMaxCastDistance;
  q.layerMask = mask;
  q.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                  (triggers == QueryTriggerInteraction::UseGlobal && s->queriesHitTriggers());
  return true;
}
}  // namespace

bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
  PhysicsServer* s = PhysicsServer::current();
  CastQuery q;
  if (!prepare(s, origin, direction, maxDistance, layerMask, triggers, q)) return false;
  return s->raycast(q, hit);
}

bool raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                int layerMask, QueryTriggerInteraction triggers) {
  PhysicsServer* s = PhysicsServer::current();
  CastQuery q;
  if (!(radius > 0) || !prepare(s, origin, direction, maxDistance, layerMask, triggers, q))
    return false;
  return s->sphereCast(q, radius, hit);
}

Vec3 gravity() {
  PhysicsServer* s = PhysicsServer::current();
  return s ? s->gravity() : Vec3(0, -9.81f, 0);
}

void setGravity(Vec3 g) {
  if (PhysicsServer* s = PhysicsServer::current()) s->setGravity(g);
}

bool queriesHitTriggers() {
  PhysicsServer* s = PhysicsServer::current();
  return s ? s->queriesHitTriggers() : true;
}

void setQueriesHitTriggers(bool on) {
  if (PhysicsServer* s = PhysicsServer::current()) s->setQueriesHitTriggers(on);
}

void syncTransforms() {
  if (PhysicsServer* s = PhysicsServer::current()) s->syncTransforms();
}

}  // namespace zf::Physics
