// Ray and sphere casts: the closest hit that the layer mask and the trigger choice allow.
#include "core/physics/Collider.h"
#include "core/physics/Rigidbody.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/bullet/BulletState.h"

namespace zf {

namespace {

// Shared by both casts: object-level filtering, then per collider for bodies whose colliders
// lie on several layers.
struct CastFilter {
  int mask;
  bool triggers;
  bool admits(const btBroadphaseProxy* proxy) const {
    const ObjectRec* o = ownerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return o && (o->queryLayers & mask) && (triggers || !o->trigger);
  }
  ColliderRec* collider(const btCollisionObject* obj,
                        const btCollisionWorld::LocalShapeInfo* info) const {
    ObjectRec* o = ownerOf(obj);
    if (!o) return nullptr;
    const int child = info && info->m_shapePart == -1 ? info->m_triangleIndex : 0;
    ColliderRec* c = colliderOf(o, child);
    return c && (c->queryLayers & mask) ? c : nullptr;
  }
};

struct ClosestRay : btCollisionWorld::RayResultCallback {
  CastFilter filter;
  ColliderRec* hit = nullptr;
  btVector3 normal{0, 0, 0};
  explicit ClosestRay(CastFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.admits(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    ColliderRec* c = filter.collider(r.m_collisionObject, r.m_localShapeInfo);
    if (!c) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
  CastFilter filter;
  ColliderRec* hit = nullptr;
  btVector3 normal{0, 0, 0}, point{0, 0, 0};
  explicit ClosestSweep(CastFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.admits(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // Bullet reports what the sphere starts in at fraction 0, but not reliably: never count it.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    ColliderRec* c = filter.collider(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!c) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit = c;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;  // world space for sweeps
    return r.m_hitFraction;
  }
};

void fill(RaycastHit& out, ColliderRec& c, Vec3 point, btVector3 normal, float distance) {
  out.point = point;
  const btScalar len = normal.length();
  out.normal = len > 0 ? toVec(normal / len) : Vec3(0);
  out.distance = distance;
  out.collider = c.collider;
  out.rigidbody = c.bodyRec ? c.bodyRec->rb : nullptr;
}

}  // namespace

bool BulletPhysicsServer::raycast(const CastQuery& q, RaycastHit& hit) {
  State& s = *m_state;
  const btVector3 from = toBt(q.origin);
  const btVector3 to = toBt(q.origin + q.direction * q.maxDistance);
  ClosestRay cb({q.layerMask, q.hitTriggers});
  s.world.rayTest(from, to, cb);
  if (!cb.hit) return false;
  const float d = cb.m_closestHitFraction * q.maxDistance;
  fill(hit, *cb.hit, q.origin + q.direction * d, cb.normal, d);
  return true;
}

bool BulletPhysicsServer::sphereCast(const CastQuery& q, float radius, RaycastHit& hit) {
  State& s = *m_state;
  btSphereShape sphere(radius);
  btTransform from, to;
  from.setIdentity();
  to.setIdentity();
  from.setOrigin(toBt(q.origin));
  to.setOrigin(toBt(q.origin + q.direction * q.maxDistance));
  ClosestSweep cb({q.layerMask, q.hitTriggers});
  s.world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.hit) return false;
  fill(hit, *cb.hit, toVec(cb.point), cb.normal, cb.m_closestHitFraction * q.maxDistance);
  return true;
}

}  // namespace zf
