#pragma once
// The physics backend behind colliders, rigid bodies and queries: one object per world, created
// by the program (or a test) with the backend of its choice; it joins that world's frame systems
// and its engine (Backends::physics, read by engine().physics()) when made. Colliders and rigid
// bodies find it when they are enabled; components that exist before the server are taken in by
// adopt().
//
// Each physics step (physicsStep) the server: drops what was destroyed since; takes up transform
// changes of static colliders, kinematic bodies and bodies moved from code; steps the world;
// writes dynamic bodies' poses into their transforms; then reports contacts (ContactTracker).
// Queries see layers as they are now and poses as of the last step or syncTransforms().
//
// The server must be destroyed before its world.
#include "core/math/Types.h"
#include "core/object/FrameSystem.h"
#include "core/physics/ContactTracker.h"
#include "core/physics/RaycastHit.h"

namespace zf {

class World;
class Collider;
class Rigidbody;
enum class ForceMode;

// One cast: a unit direction, a finite length, the layers it sees and whether triggers stop it.
struct CastQuery {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  float maxDistance = 0;
  int layerMask = -1;
  bool hitTriggers = true;
};

class PhysicsServer : public FrameSystem {
 public:
  explicit PhysicsServer(World& world);
  ~PhysicsServer() override;
  PhysicsServer(const PhysicsServer&) = delete;
  PhysicsServer& operator=(const PhysicsServer&) = delete;

  World& world() const { return m_world; }

  // --- settings
  Vec3 gravity() const { return m_gravity; }
  virtual void setGravity(Vec3 g) { m_gravity = g; }
  bool queriesHitTriggers() const { return m_queriesHitTriggers; }
  void setQueriesHitTriggers(bool on) { m_queriesHitTriggers = on; }

  // --- queries: the closest hit strictly nearer than maxDistance
  virtual bool raycast(const CastQuery& q, RaycastHit& hit) = 0;
  virtual bool sphereCast(const CastQuery& q, float radius, RaycastHit& hit) = 0;
  // Takes up every transform change now instead of at the next step.
  virtual void syncTransforms() = 0;

  ContactTracker& contacts() { return m_contacts; }

  // --- called by the components
  virtual void addCollider(Collider& c) = 0;  // c.attachedRigidbody() is resolved
  virtual void removeCollider(Collider& c) = 0;
  virtual void colliderChanged(Collider& c) = 0;  // geometry or trigger flag
  virtual void materialChanged(Collider& c) = 0;
  virtual void addBody(Rigidbody& rb) = 0;
  virtual void removeBody(Rigidbody& rb) = 0;
  virtual void bodyChanged(Rigidbody& rb) = 0;  // mass, drag, kinematic, gravity, constraints
  virtual Vec3 velocity(const Rigidbody& rb) const = 0;
  virtual void setVelocity(Rigidbody& rb, Vec3 v) = 0;
  virtual Vec3 angularVelocity(const Rigidbody& rb) const = 0;
  virtual void setAngularVelocity(Rigidbody& rb, Vec3 w) = 0;
  virtual void addForce(Rigidbody& rb, Vec3 force, ForceMode mode) = 0;
  virtual void addTorque(Rigidbody& rb, Vec3 torque, ForceMode mode) = 0;
  virtual void teleport(Rigidbody& rb) = 0;  // the transform was set from code
  virtual bool isSleeping(const Rigidbody& rb) const = 0;
  virtual void wakeUp(Rigidbody& rb) = 0;

  // Enables every active, enabled collider and rigid body of the world's loaded scenes that is
  // not yet in a simulation.
  void adopt();

 protected:
  // The backend's record of a component (null while out of the simulation).
  static void* handle(const Collider& c);
  static void setHandle(Collider& c, void* h);
  static void* handle(const Rigidbody& rb);
  static void setHandle(Rigidbody& rb, void* h);
  // Bodies keep their velocities while out of the simulation.
  static void storeVelocities(Rigidbody& rb, Vec3 v, Vec3 w);
  static Vec3 storedVelocity(const Rigidbody& rb);
  static Vec3 storedAngularVelocity(const Rigidbody& rb);
  // Takes a component out as disabling it would (for what was destroyed during the frame), or
  // puts a collider back in, resolving its rigid body again.
  static void drop(Collider& c);
  static void drop(Rigidbody& rb);
  static void rejoin(Collider& c);
  // Forgets the server in every component still pointing at it (on destruction).
  static void detach(Collider& c);
  static void detach(Rigidbody& rb);

 private:
  World& m_world;
  Vec3 m_gravity{0, -9.81f, 0};
  bool m_queriesHitTriggers = true;
  ContactTracker m_contacts;
};

}  // namespace zf
