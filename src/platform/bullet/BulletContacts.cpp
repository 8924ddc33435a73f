// After a step: the touching collider pairs from Bullet's contact manifolds.
#include "core/physics/Collider.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/bullet/BulletState.h"

namespace zf {

namespace {
Vec3 stepVelocity(const ColliderRec& c) {
  return c.bodyRec ? c.bodyRec->stepVelocity : Vec3(0);
}
}  // namespace

void BulletPhysicsServer::reportContacts() {
  State& s = *m_state;
  ContactTracker& tracker = contacts();
  tracker.begin();
  const int n = s.dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
    const int k = m->getNumContacts();  // a manifold may exist with no contact
    if (k == 0) continue;
    ObjectRec* o0 = ownerOf(m->getBody0());
    ObjectRec* o1 = ownerOf(m->getBody1());
    // Points of one manifold may belong to different children of a compound: group them.
    int start = 0;
    while (start < k) {
      const btManifoldPoint& first = m->getContactPoint(start);
      ColliderRec* c0 = colliderOf(o0, first.m_index0);
      ColliderRec* c1 = colliderOf(o1, first.m_index1);
      int end = start + 1;
      while (end < k && colliderOf(o0, m->getContactPoint(end).m_index0) == c0 &&
             colliderOf(o1, m->getContactPoint(end).m_index1) == c1)
        ++end;
      if (c0 && c1) {
        const bool trigger = c0->trigger || c1->trigger;
        ContactPoint* out =
            tracker.addPair(*c0->collider, *c1->collider, trigger,
                            stepVelocity(*c0) - stepVelocity(*c1), trigger ? 0 : end - start);
        if (!trigger)
          for (int j = start; j < end; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            out->point = toVec((p.m_positionWorldOnA + p.m_positionWorldOnB) * btScalar(0.5));
            out->normal = toVec(p.m_normalWorldOnB);  // from body 1 toward body 0
            out->separation = p.getDistance();
            ++out;
          }
      }
      start = end;
    }
  }
  tracker.end();
}

}  // namespace zf
