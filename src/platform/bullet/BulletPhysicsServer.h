#pragma once
// The physics server over Bullet: one btDiscreteDynamicsWorld, static colliders as collision
// objects, each rigid body as one btRigidBody whose solid colliders form a compound shape,
// triggers (and mesh colliders under a body) as contact-free objects that follow their transform.
// Layers filter pairs through the collision matrix and queries through their masks.
#include <memory>

#include "core/physics/PhysicsServer.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace zf {

class BulletPhysicsServer final : public PhysicsServer {
 public:
  // Registers with the world and takes in the colliders and bodies already enabled there.
  explicit BulletPhysicsServer(World& world);
  ~BulletPhysicsServer() override;

  void physicsStep(float dt) override;
  void layerChanged(SceneObject& object) override;

  void setGravity(Vec3 g) override;
  bool raycast(const CastQuery& q, RaycastHit& hit) override;
  bool sphereCast(const CastQuery& q, float radius, RaycastHit& hit) override;
  void syncTransforms() override;

  void addCollider(Collider& c) override;
  void removeCollider(Collider& c) override;
  void colliderChanged(Collider& c) override;
  void materialChanged(Collider& c) override;
  void addBody(Rigidbody& rb) override;
  void removeBody(Rigidbody& rb) override;
  void bodyChanged(Rigidbody& rb) override;
  Vec3 velocity(const Rigidbody& rb) const override;
  void setVelocity(Rigidbody& rb, Vec3 v) override;
  Vec3 angularVelocity(const Rigidbody& rb) const override;
  void setAngularVelocity(Rigidbody& rb, Vec3 w) override;
  void addForce(Rigidbody& rb, Vec3 force, ForceMode mode) override;
  void addTorque(Rigidbody& rb, Vec3 torque, ForceMode mode) override;
  void teleport(Rigidbody& rb) override;
  bool isSleeping(const Rigidbody& rb) const override;
  void wakeUp(Rigidbody& rb) override;

  std::size_t colliderCount() const;
  std::size_t bodyCount() const;

  // The Bullet objects themselves, for benchmarks against raw calls and for debugging.
  btDiscreteDynamicsWorld& dynamicsWorld();
  static btRigidBody* bodyOf(const Rigidbody& rb);  // null while out of the simulation

  struct State;  // the Bullet side (platform/bullet/BulletState.h)
  State& state() { return *m_state; }

 private:
  void sync();
  void dropDestroyed();
  void writeBack();
  void reportContacts();

  std::unique_ptr<State> m_state;
};

}  // namespace zf
