// Membership of colliders and bodies, and the body operations.
#include "platform/bullet/BulletPhysicsServer.h"

#include <algorithm>
#include <cmath>

#include "core/object/World.h"
#include "core/physics/Collider.h"
#include "core/physics/Rigidbody.h"
#include "platform/bullet/BulletState.h"

namespace zf {

namespace {

btTransform poseOf(const Transform& t) {
  return toBt(t.position(), t.rotation());
}

// Bullet's damping is the fraction of velocity lost per second, drag a rate: 1 - e^-drag decays
// the same way.
btScalar damping(float drag) {
  // A negative drag counts as 0, which keeps the result between 0 and 1. A drag of 1 gives about
  // 0.63.
  return btScalar(1) - std::exp(-std::max(drag, 0.0f));
}

// A layer as one bit of a 32-bit mask: layer 3 gives 8. Masking with 31 keeps the shift within the
// width of the type, and shifting an unsigned value lets layer 31 reach the top bit.
int layerBit(int layer) {
  return static_cast<int>(1u << static_cast<unsigned>(layer & 31));
}

// The group carries the layer bit and the mask accepts every group. Which pairs may collide is
// left to the filter callback set in the constructor, which Bullet asks instead of its own group
// and mask test.
void addObject(BulletPhysicsServer::State& s, ColliderRec& rec) {
  s.world.addCollisionObject(rec.object.get(), rec.queryLayers, -1);
}

void addBodyToWorld(BulletPhysicsServer::State& s, BodyRec& b) {
  s.world.addRigidBody(b.body.get(), b.queryLayers ? b.queryLayers : 1, -1);
}

// A body's contact points name its compound children by index; once the children change, drop
// the points and let the next step make them afresh.
void clearManifolds(BulletPhysicsServer::State& s, const btCollisionObject* o) {
  // Clearing removes the points but leaves the manifold with the dispatcher, so the count and the
  // indices hold during the loop.
  const int n = s.dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
    if (m->getBody0() == o || m->getBody1() == o) m->clearManifold();
  }
}

// The body's one proxy answers for all its children, so its group is the union of their bits:
// layers 0 and 3 give 9. The group is written into the existing proxy; a body not yet in the world
// gets it from addBodyToWorld.
void refreshQueryLayers(BodyRec& b) {
  int bits = 0;
  for (ColliderRec* c : b.children)
    bits |= c->queryLayers;
  b.queryLayers = bits;
  if (b.body && b.body->getBroadphaseHandle())
    b.body->getBroadphaseHandle()->m_collisionFilterGroup = bits ? bits : 1;
}

// Has to run again whenever the children, the mass or the kinematic state change, since the
// inertia is computed from the compound as it is now.
void applyMass(BodyRec& b) {
  const Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  if (b.kinematic) {
    // Bullet treats mass 0 as infinite: forces and contacts do not move the body.
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (!b.children.empty()) b.compound.calculateLocalInertia(rb.mass(), inertia);
    // Bullet reads a zero inertia component as no rotation about that axis. The floor lets a body
    // without children turn as well; at mass 2 it is 0.0002.
    const btScalar floor = btScalar(1e-4) * rb.mass();
    inertia.setMax(btVector3(floor, floor, floor));
    body.setMassProps(rb.mass(), inertia);
  }
  // Brings the world-space inverse tensor, which addTorque reads, in line with the new values.
  body.updateInertiaTensor();
}

// Copies the Rigidbody's settings to the Bullet body. It goes by b.kinematic, so callers set that
// first, and they call this before adding the body to the world, which sorts bodies by these
// flags.
void applySettings(BodyRec& b, Vec3 gravity) {
  const Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  if (b.kinematic) {
    // A kinematic body is moved from outside, so it must not fall asleep.
    body.setActivationState(DISABLE_DEACTIVATION);
  } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
    // The plain setter refuses to leave DISABLE_DEACTIVATION, so a body turned dynamic would never
    // sleep without the forced one.
    body.forceActivationState(ACTIVE_TAG);
  }
  applyMass(b);
  const bool gravityOn = rb.useGravity() && !b.kinematic;
  // Without the flag, Bullet would give the body the world's gravity again when it is added or
  // when that gravity changes.
  body.setFlags(gravityOn ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                          : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(gravityOn ? toBt(gravity) : btVector3(0, 0, 0));
  body.setDamping(damping(rb.drag()), damping(rb.angularDrag()));
  const RigidbodyConstraints c = rb.constraints();
  using RC = RigidbodyConstraints;
  // A factor of 0 cancels movement along that world axis: freezing Y gives (1, 0, 1).
  body.setLinearFactor(btVector3(has(c, RC::FreezePositionX) ? 0 : 1,
                                 has(c, RC::FreezePositionY) ? 0 : 1,
                                 has(c, RC::FreezePositionZ) ? 0 : 1));
  body.setAngularFactor(btVector3(has(c, RC::FreezeRotationX) ? 0 : 1,
                                  has(c, RC::FreezeRotationY) ? 0 : 1,
                                  has(c, RC::FreezeRotationZ) ? 0 : 1));
  // Bullet keeps one friction and one restitution per body, so the first child supplies both.
  // link, unlink and materialChanged follow the same rule.
  if (!b.children.empty()) {
    body.setFriction(b.children[0]->friction);
    body.setRestitution(b.children[0]->restitution);
  }
  b.dynamic = !b.kinematic;
}

}  // namespace

BulletPhysicsServer::BulletPhysicsServer(World& world)
    : PhysicsServer(world), m_state(std::make_unique<State>()) {
  State& s = *m_state;
  installMaterialCombiners();
  s.frontFaces.install(s.config, s.dispatcher);
  s.world.setGravity(toBt(gravity()));
  // Static objects sleep; only what moves has its box refreshed each step.
  s.world.setForceUpdateAllAabbs(false);
  // Deep contacts (Bullet's split impulse) are pushed apart twice as fast as Bullet's default:
  // a thin thing landing spinning sinks in faster than 0.2 takes it out. More makes crates bounce.
  s.world.getSolverInfo().m_erp2 = 0.4f;
  // A box meets a triangle with its touching face clipped to it, several points a step, not one
  // point: held at one point, a box landing spinning pivots about it and sinks into the ground.
  s.world.getDispatchInfo().m_enableSatConvex = true;
  s.filter.layers = world.backends().layers;
  s.world.getPairCache()->setOverlapFilterCallback(&s.filter);
  adopt();
}

// Bullet's world holds plain pointers, so objects and bodies leave it before their records are
// freed. Child colliders have no object of their own and go with their body's compound.
BulletPhysicsServer::~BulletPhysicsServer() {
  State& s = *m_state;
  for (auto& rec : s.colliders) {
    if (rec->object) s.world.removeCollisionObject(rec->object.get());
    detach(*rec->collider);
  }
  for (auto& b : s.bodies) {
    s.world.removeRigidBody(b->body.get());
    detach(*b->rb);
  }
  contacts().clear();
}

btDiscreteDynamicsWorld& BulletPhysicsServer::dynamicsWorld() {
  return m_state->world;
}

btRigidBody* BulletPhysicsServer::bodyOf(const Rigidbody& rb) {
  // The handle was set from a BodyRec in addBody, so the cast names that same type; a Rigidbody
  // without a record gives null.
  auto* b = static_cast<BodyRec*>(handle(rb));
  return b ? b->body.get() : nullptr;
}

std::size_t BulletPhysicsServer::colliderCount() const {
  return m_state->colliders.size();
}
std::size_t BulletPhysicsServer::bodyCount() const {
  return m_state->bodies.size();
}

void BulletPhysicsServer::setGravity(Vec3 g) {
  PhysicsServer::setGravity(g);
  State& s = *m_state;
  s.world.setGravity(toBt(g));
  // Bullet's own setGravity passes over sleeping bodies, so each affected body is set here and
  // woken; otherwise one at rest would keep the old pull.
  for (auto& b : s.bodies)
    if (!b->kinematic && b->rb->useGravity()) {
      b->body->setGravity(toBt(g));
      b->body->activate(true);
    }
}

// --- colliders

namespace {

// Puts a record with its shape into Bullet: as a child of its body's compound, or as an object
// of its own (static, trigger, or following its body).
void link(BulletPhysicsServer::State& s, ColliderRec& rec, BodyRec* body) {
  rec.bodyRec = body;
  rec.dynamic = body && !body->kinematic;
  // A compound has one set of collision flags, so a trigger cannot be a child without response
  // among solid ones. Triggers and mesh colliders become separate objects that follow the body.
  const bool child =
      body && !rec.trigger && rec.collider->shape().kind != ColliderShape::Kind::Mesh;
  if (child) {
    const Transform& bt = body->rb->transform();
    const Transform& ct = rec.collider->transform();
    // The collider's pose seen from the body: with the body at x 10, the collider at x 12, no
    // rotation and no offset, the child sits at x 2.
    const btTransform rel = poseOf(bt).inverse() * poseOf(ct) * rec.offset;
    // The index is taken before the push. children and the compound must keep the same order,
    // because contact points name a child by its index.
    rec.child = static_cast<int>(body->children.size());
    body->children.push_back(&rec);
    body->compound.addChildShape(rel, rec.shape.get());
    refreshQueryLayers(*body);
    applyMass(*body);
    if (rec.child == 0) {
      body->body->setFriction(rec.friction);
      body->body->setRestitution(rec.restitution);
    }
    // The compound's extent has changed; refreshing the box now lets queries made before the next
    // step find the new child.
    s.world.updateSingleAabb(body->body.get());
    body->body->activate(true);
    return;
  }
  rec.child = -1;
  rec.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *rec.object;
  o.setCollisionShape(rec.shape.get());
  // Converted to ObjectRec first, because the pointer is stored untyped and has to be read back as
  // that same base type.
  o.setUserPointer(static_cast<ObjectRec*>(&rec));
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Its contacts go through the front-face check.
  if (rec.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  o.setCollisionFlags(flags);
  // Followers stay awake so that their boxes are refreshed as they move; static ones sleep and are
  // skipped.
  o.setActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  o.setFriction(rec.friction);
  o.setRestitution(rec.restitution);
  const Transform& t = rec.collider->transform();
  o.setWorldTransform(poseOf(t) * rec.offset);
  rec.matrix = t.localToWorldMatrix();
  if (body) body->followers.push_back(&rec);
  addObject(s, rec);
}

// Undoes link for either form and leaves the record and its shape alive, so the caller can link it
// again.
void unlink(BulletPhysicsServer::State& s, ColliderRec& rec) {
  if (rec.object) {
    s.world.removeCollisionObject(rec.object.get());
    rec.object.reset();
    if (rec.bodyRec) std::erase(rec.bodyRec->followers, &rec);
  } else if (rec.child >= 0 && rec.bodyRec) {
    BodyRec& b = *rec.bodyRec;
    const auto i = static_cast<std::size_t>(rec.child);
    // Bullet moves the last child into the hole; mirror it.
    b.compound.removeChildShapeByIndex(rec.child);
    // Removing child 0 of A, B, C leaves C, B, and C's index becomes 0. Removing the last child
    // assigns it to itself before the pop.
    b.children[i] = b.children.back();
    b.children[i]->child = rec.child;
    b.children.pop_back();
    refreshQueryLayers(b);
    applyMass(b);
    // If child 0 left, another collider is first now and its material takes over.
    if (!b.children.empty()) {
      b.body->setFriction(b.children[0]->friction);
      b.body->setRestitution(b.children[0]->restitution);
    }
    s.world.updateSingleAabb(b.body.get());
    clearManifolds(s, b.body.get());
    b.body->activate(true);
  }
  rec.child = -1;
  // The body link is lost here, so a caller that wants to link again saves it beforehand.
  rec.bodyRec = nullptr;
}

void readCollider(ColliderRec& rec, MeshCache& meshes) {
  const Collider& c = *rec.collider;
  rec.layer = c.object().layer();
  rec.queryLayers = layerBit(rec.layer);
  rec.trigger = c.isTrigger();
  const PhysicMaterial m = c.material();
  // Bullet has a single sliding friction per object, so the dynamic value serves for both rest and
  // motion.
  rec.friction = m.dynamicFriction;
  rec.restitution = m.bounciness;
  buildShape(rec, meshes);
}

}  // namespace

void BulletPhysicsServer::addCollider(Collider& c) {
  if (handle(c)) return;
  State& s = *m_state;
  auto owned = std::make_unique<ColliderRec>();
  ColliderRec& rec = *owned;
  rec.collider = &c;
  readCollider(rec, s.meshes);
  Rigidbody* rb = c.attachedRigidbody();
  // A collider joins its body only if the body already has a record; otherwise it enters as a
  // static object.
  BodyRec* body = rb ? static_cast<BodyRec*>(handle(*rb)) : nullptr;
  rec.slot = s.colliders.size();
  s.colliders.push_back(std::move(owned));
  setHandle(c, &rec);
  link(s, rec, body);
}

void BulletPhysicsServer::removeCollider(Collider& c) {
  auto* rec = static_cast<ColliderRec*>(handle(c));
  if (!rec) return;
  State& s = *m_state;
  contacts().forget(c);
  // Unlinked while the record is still whole, since Bullet holds pointers to its object and shape.
  unlink(s, *rec);
  setHandle(c, nullptr);
  // Copied first, because moving the last record into this place frees rec. Removing slot 1 of 4
  // moves record 3 into it and renumbers it to 1, so no other record shifts.
  const std::size_t slot = rec->slot;
  s.colliders[slot] = std::move(s.colliders.back());
  s.colliders[slot]->slot = slot;
  s.colliders.pop_back();
}

void BulletPhysicsServer::colliderChanged(Collider& c) {
  auto* rec = static_cast<ColliderRec*>(handle(c));
  if (!rec) return;
  State& s = *m_state;
  // Saved because unlink clears it. The full round trip is needed since a new shape or trigger
  // flag can turn a child into a follower or back.
  BodyRec* body = rec->bodyRec;
  unlink(s, *rec);
  readCollider(*rec, s.meshes);
  link(s, *rec, body);
}

void BulletPhysicsServer::materialChanged(Collider& c) {
  auto* rec = static_cast<ColliderRec*>(handle(c));
  if (!rec) return;
  // A material alone needs no relinking. For a child other than the first, just the record
  // changes, and the values wait there until it becomes first.
  const PhysicMaterial m = c.material();
  rec->friction = m.dynamicFriction;
  rec->restitution = m.bounciness;
  if (rec->object) {
    rec->object->setFriction(rec->friction);
    rec->object->setRestitution(rec->restitution);
  } else if (rec->bodyRec && rec->child == 0) {
    rec->bodyRec->body->setFriction(rec->friction);
    rec->bodyRec->body->setRestitution(rec->restitution);
  }
}

void BulletPhysicsServer::layerChanged(SceneObject& o) {
  State& s = *m_state;
  for (Component* comp : o.components()) {
    if (comp->classInfo().isA(Collider::staticClass())) {
      auto* rec = static_cast<ColliderRec*>(handle(*static_cast<Collider*>(comp)));
      if (!rec) continue;
      rec->layer = o.layer();
      rec->queryLayers = layerBit(rec->layer);
      if (rec->object) {
        // A fresh proxy, so the pair filter sees the new layer for every pair.
        s.world.removeCollisionObject(rec->object.get());
        addObject(s, *rec);
      } else if (rec->bodyRec) {
        // A child has no proxy of its own, so its new bit goes into the body's union.
        refreshQueryLayers(*rec->bodyRec);
      }
    } else if (comp->classInfo().isA(Rigidbody::staticClass())) {
      auto* b = static_cast<BodyRec*>(handle(*static_cast<Rigidbody*>(comp)));
      if (!b) continue;
      b->layer = o.layer();
      // Added again for a fresh proxy, as with the collider objects above.
      s.world.removeRigidBody(b->body.get());
      addBodyToWorld(s, *b);
    }
  }
}

// --- bodies

void BulletPhysicsServer::addBody(Rigidbody& rb) {
  if (handle(rb)) return;
  State& s = *m_state;
  auto owned = std::make_unique<BodyRec>();
  BodyRec& b = *owned;
  b.kind = ObjectRec::Body;
  b.rb = &rb;
  b.layer = rb.object().layer();
  // Stays 0 until link adds the first child.
  b.queryLayers = 0;
  b.kinematic = rb.isKinematic();
  b.position = rb.transform().position();
  b.rotation = rb.transform().rotation();
  b.motion.rec = &b;
  // No inertia is passed, as the compound is still empty; applySettings sets the mass properties
  // below.
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), &b.motion, &b.compound);
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(static_cast<ObjectRec*>(&b));
  // Lower than Bullet's defaults of 0.8 and 1.0, so a slowly moving body stays awake longer.
  b.body->setSleepingThresholds(0.2f, 0.2f);
  b.bodyRec = &b;
  applySettings(b, gravity());
  // Picks up the velocities the Rigidbody holds, the counterpart of storeVelocities in removeBody.
  b.body->setLinearVelocity(toBt(storedVelocity(rb)));
  b.body->setAngularVelocity(toBt(storedAngularVelocity(rb)));
  b.slot = s.bodies.size();
  s.bodies.push_back(std::move(owned));
  setHandle(rb, &b);
  addBodyToWorld(s, b);
}

void BulletPhysicsServer::removeBody(Rigidbody& rb) {
  auto* b = static_cast<BodyRec*>(handle(rb));
  if (!b) return;
  State& s = *m_state;
  // Colliders normally leave first; any left behind become static.
  while (!b->children.empty() || !b->followers.empty()) {
    // Taken from the back so that no other child has to be renumbered. unlink shortens one of the
    // two lists on each pass and link without a body adds to neither, so the loop ends.
    ColliderRec* c = !b->children.empty() ? b->children.back() : b->followers.back();
    unlink(s, *c);
    link(s, *c, nullptr);
  }
  // Read while the Bullet body still exists.
  storeVelocities(rb, toVec(b->body->getLinearVelocity()), toVec(b->body->getAngularVelocity()));
  s.world.removeRigidBody(b->body.get());
  setHandle(rb, nullptr);
  const std::size_t slot = b->slot;
  s.bodies[slot] = std::move(s.bodies.back());
  s.bodies[slot]->slot = slot;
  s.bodies.pop_back();
}

void BulletPhysicsServer::bodyChanged(Rigidbody& rb) {
  auto* b = static_cast<BodyRec*>(handle(rb));
  if (!b) return;
  State& s = *m_state;
  const bool kinematic = rb.isKinematic();
  if (kinematic != b->kinematic) {
    // Bullet sorts bodies into static and moving lists when they are added.
    s.world.removeRigidBody(b->body.get());
    b->kinematic = kinematic;
    b->position = rb.transform().position();
    b->rotation = rb.transform().rotation();
    const btTransform t = toBt(b->position, b->rotation);
    b->body->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the world one.
    // Setting both keeps the switch from looking like a sudden movement.
    b->body->setInterpolationWorldTransform(t);
    if (kinematic) {
      // A leftover velocity would push whatever touches the body although it no longer moves by
      // it.
      b->body->setLinearVelocity(btVector3(0, 0, 0));
      b->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    applySettings(*b, gravity());
    addBodyToWorld(s, *b);
    for (ColliderRec* f : b->followers) {
      // Followers carry a copy of the body's state; the fresh proxy has their pairs filtered again
      // with the new value.
      f->dynamic = !kinematic;
      s.world.removeCollisionObject(f->object.get());
      addObject(s, *f);
    }
  } else {
    applySettings(*b, gravity());
  }
  b->body->activate(true);
}

Vec3 BulletPhysicsServer::velocity(const Rigidbody& rb) const {
  auto* b = static_cast<BodyRec*>(handle(rb));
  return b ? toVec(b->body->getLinearVelocity()) : Vec3(0);
}

void BulletPhysicsServer::setVelocity(Rigidbody& rb, Vec3 v) {
  auto* b = static_cast<BodyRec*>(handle(rb));
  // Kinematic bodies take no velocity. For the others, setting one does not wake a sleeper, so
  // activate follows.
  if (!b || b->kinematic) return;
  b->body->setLinearVelocity(toBt(v));
  b->body->activate(true);
}

Vec3 BulletPhysicsServer::angularVelocity(const Rigidbody& rb) const {
  auto* b = static_cast<BodyRec*>(handle(rb));
  return b ? toVec(b->body->getAngularVelocity()) : Vec3(0);
}

void BulletPhysicsServer::setAngularVelocity(Rigidbody& rb, Vec3 w) {
  auto* b = static_cast<BodyRec*>(handle(rb));
  if (!b || b->kinematic) return;
  // Bullet stores the value as given, so the factor removes frozen axes here: (1, 2, 3) with X
  // frozen becomes (0, 2, 3).
  b->body->setAngularVelocity(toBt(w) * b->body->getAngularFactor());
  b->body->activate(true);
}

void BulletPhysicsServer::addForce(Rigidbody& rb, Vec3 force, ForceMode mode) {
  auto* b = static_cast<BodyRec*>(handle(rb));
  if (!b || b->kinematic) return;
  btRigidBody& body = *b->body;
  const btVector3 f = toBt(force);
  // Forces add up until the next step, impulses change the velocity at once. The two modes that
  // ignore mass are multiplied by it because Bullet divides by it: at mass 2, a velocity change of
  // 10 becomes an impulse of 20.
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body.applyCentralForce(f * rb.mass());
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body.applyCentralImpulse(f * rb.mass());
      break;
  }
  body.activate(true);
}

void BulletPhysicsServer::addTorque(Rigidbody& rb, Vec3 torque, ForceMode mode) {
  auto* b = static_cast<BodyRec*>(handle(rb));
  if (!b || b->kinematic) return;
  btRigidBody& body = *b->body;
  const btVector3 t = toBt(torque);
  // Acceleration and velocity change ignore the inertia: turn them into torques through it.
  const btMatrix3x3& inv = body.getInvInertiaTensorWorld();
  // With an inertia of 4 about an axis, an angular acceleration of 3 becomes a torque of 12. If
  // the determinant is too small to invert, the value is used as a plain torque.
  const bool invertible = std::abs(inv.determinant()) > btScalar(1e-12);
  const btVector3 scaled = invertible ? inv.inverse() * t : t;
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      body.applyTorque(scaled);
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body.applyTorqueImpulse(scaled);
      break;
  }
  body.activate(true);
}

// Moves the body to its Transform's pose and keeps its velocity. The box is refreshed at once, so
// queries before the next step find it at the new place.
void BulletPhysicsServer::teleport(Rigidbody& rb) {
  auto* b = static_cast<BodyRec*>(handle(rb));
  if (!b) return;
  b->position = rb.transform().position();
  b->rotation = rb.transform().rotation();
  const btTransform t = toBt(b->position, b->rotation);
  b->body->setWorldTransform(t);
  b->body->setInterpolationWorldTransform(t);
  m_state->world.updateSingleAabb(b->body.get());
  b->body->activate(true);
}

bool BulletPhysicsServer::isSleeping(const Rigidbody& rb) const {
  auto* b = static_cast<BodyRec*>(handle(rb));
  // A body that merely wants to sleep still counts as awake, and one without a record is not
  // sleeping.
  return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void BulletPhysicsServer::wakeUp(Rigidbody& rb) {
  if (auto* b = static_cast<BodyRec*>(handle(rb))) b->body->activate(true);
}

}  // namespace zf
