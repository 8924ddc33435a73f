// Ray and sphere casts: the closest hit that the layer mask and the trigger choice allow.
#include "core/physics/Collider.h"
#include "core/physics/Rigidbody.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/bullet/BulletState.h"
#include "platform/bullet/PrimitiveQueries.h"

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

// An object whose shape is a primitive, or a compound of primitives only, is handed part by part
// to `consider` (the object, its part or null, the shape and its world pose), and Bullet's narrow
// phase is spared it: false. Anything else (a mesh) is left to the narrow phase: true.
template <class Consider>
bool needsNarrowPhase(const btCollisionObject* o, Consider&& consider) {
  const btCollisionShape* shape = o->getCollisionShape();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    if (!isPrimitive(shape)) return true;
    consider(o, nullptr, shape, o->getWorldTransform());
    return false;
  }
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  const int n = compound->getNumChildShapes();
  for (int i = 0; i < n; ++i)
    if (!isPrimitive(compound->getChildShape(i))) return true;
  for (int i = 0; i < n; ++i) {
    btCollisionWorld::LocalShapeInfo part{-1, i};
    consider(o, &part, compound->getChildShape(i),
             o->getWorldTransform() * compound->getChildTransform(i));
  }
  return false;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
  CastFilter filter;
  btVector3 from, to;
  ColliderRec* hit = nullptr;
  btVector3 normal{0, 0, 0};
  ClosestRay(CastFilter f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) {}

  // Primitives (alone or as the parts of a body) are answered here exactly; Bullet's own
  // narrow phase, an iterative convex cast, runs only for the rest (meshes).
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!filter.admits(proxy)) return false;
    // Bullet asks through a const callback; the callback itself is ours and not const.
    auto* self = const_cast<ClosestRay*>(this);
    return needsNarrowPhase(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                            [self](auto&&... a) { self->consider(a...); });
  }

  void consider(const btCollisionObject* o, btCollisionWorld::LocalShapeInfo* part,
                const btCollisionShape* shape, const btTransform& t) {
    btScalar fraction;
    btVector3 n;
    if (!rayHitsPrimitive(shape, t, from, to, fraction, n) || fraction >= m_closestHitFraction)
      return;
    ColliderRec* c = filter.collider(o, part);
    if (!c) return;
    m_closestHitFraction = fraction;
    m_collisionObject = o;
    hit = c;
    normal = n;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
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
  btVector3 start, end;
  btScalar radius;
  ColliderRec* hit = nullptr;
  btVector3 normal{0, 0, 0}, point{0, 0, 0};
  ClosestSweep(CastFilter f, const btVector3& from, const btVector3& to, btScalar r)
      : filter(f), start(from), end(to), radius(r) {}
  // What the sphere starts in or touches is never a hit: leave it out here, before the
  // narrow phase, where a start inside a shape costs the penetration solver's worst case.
  // Primitives (alone or as a body's parts) are answered here exactly, as rays are.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!filter.admits(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = o->getCollisionShape();
    if (sphereOverlaps(shape, o->getWorldTransform(), start, radius)) return false;
    auto* self = const_cast<ClosestSweep*>(this);
    return needsNarrowPhase(o, [self](auto&&... a) { self->consider(a...); });
  }

  void consider(const btCollisionObject* o, btCollisionWorld::LocalShapeInfo* part,
                const btCollisionShape* shape, const btTransform& t) {
    btScalar fraction;
    btVector3 n, p;
    if (!sweepHitsPrimitive(shape, t, start, end, radius, fraction, n, p) ||
        fraction >= m_closestHitFraction)
      return;
    ColliderRec* c = filter.collider(o, part);
    if (!c) return;
    m_closestHitFraction = fraction;
    hit = c;
    normal = n;
    point = p;
  }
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
  ClosestRay cb({q.layerMask, q.hitTriggers}, from, to);
  // What btCollisionWorld::rayTest does per leaf, over the walk that stops at the closest hit.
  btTransform fromT, toT;
  fromT.setIdentity();
  toT.setIdentity();
  fromT.setOrigin(from);
  toT.setOrigin(to);
  s.walk.walk(s.broadphase.parts(), from, to, btVector3(0, 0, 0), btVector3(0, 0, 0),
              &cb.m_closestHitFraction, [&](btBroadphaseProxy* proxy) {
                if (cb.m_closestHitFraction == 0) return;
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (cb.needsCollision(o->getBroadphaseHandle()))
                  btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(),
                                                  o->getWorldTransform(), cb);
              });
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
  ClosestSweep cb({q.layerMask, q.hitTriggers}, from.getOrigin(), to.getOrigin(), radius);
  // What btCollisionWorld::convexSweepTest does, over the walk that stops at the closest hit.
  btVector3 linear, angular, boxMin, boxMax;
  btTransformUtil::calculateVelocity(from, to, 1, linear, angular);
  btTransform turn;
  turn.setIdentity();
  turn.setRotation(from.getRotation());
  sphere.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1, boxMin, boxMax);
  s.walk.walk(s.broadphase.parts(), from.getOrigin(), to.getOrigin(), boxMin, boxMax,
              &cb.m_closestHitFraction, [&](btBroadphaseProxy* proxy) {
                if (cb.m_closestHitFraction == 0) return;
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (cb.needsCollision(o->getBroadphaseHandle()))
                  btCollisionWorld::objectQuerySingle(&sphere, from, to, o, o->getCollisionShape(),
                                                      o->getWorldTransform(), cb, 0);
              });
  if (!cb.hit) return false;
  fill(hit, *cb.hit, toVec(cb.point), cb.normal, cb.m_closestHitFraction * q.maxDistance);
  return true;
}

}  // namespace zf
