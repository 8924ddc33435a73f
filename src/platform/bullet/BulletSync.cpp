// One physics step: transforms into Bullet, the step, poses back into transforms.
#include "core/object/World.h"
#include "core/physics/Collider.h"
#include "core/physics/Rigidbody.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/bullet/BulletState.h"

namespace zf {

void BulletPhysicsServer::physicsStep(float dt) {
  State& s = *m_state;
  sync();
  s.world.stepSimulation(dt, 0, dt);
  writeBack();
  reportContacts();
}

void BulletPhysicsServer::syncTransforms() {
  sync();
}

void BulletPhysicsServer::dropDestroyed() {
  State& s = *m_state;
  s.dropColliders.clear();
  s.dropBodies.clear();
  for (auto& rec : s.colliders)
    if (rec->collider->destroyed()) s.dropColliders.push_back(rec->collider);
  for (auto& b : s.bodies)
    if (b->rb->destroyed()) s.dropBodies.push_back(b->rb);
  for (Collider* c : s.dropColliders)
    drop(*c);
  for (Rigidbody* rb : s.dropBodies)
    drop(*rb);
}

void BulletPhysicsServer::sync() {
  State& s = *m_state;
  dropDestroyed();
  s.reattach.clear();
  s.rebuild.clear();

  // Objects of their own: static colliders, triggers, meshes following a body. Their world
  // matrices are the transforms' cached ones: a static collider costs a comparison.
  for (auto& owned : s.colliders) {
    ColliderRec& rec = *owned;
    if (!rec.object) continue;
    const Transform& t = rec.collider->transform();
    if (rec.bodyRec && !t.isChildOf(rec.bodyRec->rb->transform())) {
      s.reattach.push_back(rec.collider);
      continue;
    }
    const Mat4& m = t.localToWorldMatrix();
    if (m == rec.matrix) continue;
    rec.matrix = m;
    if (t.lossyScale() != rec.scale) {
      colliderChanged(*rec.collider);  // new shape at the new pose
      continue;
    }
    rec.object->setWorldTransform(toBt(t.position(), t.rotation()) * rec.offset);
    s.world.updateSingleAabb(rec.object.get());
    // A static collider moved under a rigid body now belongs to it.
    if (!rec.bodyRec && rec.collider->findRigidbody()) s.reattach.push_back(rec.collider);
  }

  for (auto& owned : s.bodies) {
    BodyRec& b = *owned;
    const Transform& t = b.rb->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (b.kinematic) {
      b.position = p;  // read by the motion state during the step
      b.rotation = q;
    } else if (p != b.position || q != b.rotation) {
      teleport(*b.rb);
    }
    b.stepVelocity = toVec(b.body->getLinearVelocity());

    bool moved = false;
    for (ColliderRec* c : b.children) {
      const Transform& ct = c->collider->transform();
      if (&ct != &t && !ct.isChildOf(t)) {
        s.reattach.push_back(c->collider);
        continue;
      }
      if (ct.lossyScale() != c->scale) {
        s.rebuild.push_back(c->collider);
        continue;
      }
      if (&ct == &t) continue;
      // Colliders below the body's object may move relative to it (animated bones).
      const btTransform rel = toBt(p, q).inverse() * toBt(ct.position(), ct.rotation()) * c->offset;
      const btTransform& now = b.compound.getChildTransform(c->child);
      if (rel.getOrigin() != now.getOrigin() || rel.getBasis() != now.getBasis()) {
        b.compound.updateChildTransform(c->child, rel, false);
        moved = true;
      }
    }
    if (moved) {
      b.compound.recalculateLocalAabb();
      s.world.updateSingleAabb(b.body.get());
    }
  }

  for (Collider* c : s.rebuild)
    colliderChanged(*c);
  for (Collider* c : s.reattach)
    rejoin(*c);
}

void BulletPhysicsServer::writeBack() {
  State& s = *m_state;
  for (auto& owned : s.bodies) {
    BodyRec& b = *owned;
    if (b.kinematic || !b.body->isActive()) continue;
    const btTransform& wt = b.body->getWorldTransform();
    Transform& t = b.rb->transform();
    t.setPosition(toVec(wt.getOrigin()));
    t.setRotation(toQuat(wt.getRotation()));
    // As the transform gives them back, so the next sync sees no change.
    b.position = t.position();
    b.rotation = t.rotation();
  }
}

}  // namespace zf
