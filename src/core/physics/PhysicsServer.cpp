/*
 * Ties a physics backend to its world and gives it access to the simulation fields of colliders
 * and rigid bodies. Construction registers the server with the world, and adopt() then takes in
 * components that were enabled earlier. The static helpers let a concrete backend read and write
 * handles, stored velocities and attachments.
 */
#include "core/physics/PhysicsServer.h"

#include <vector>

#include "core/object/World.h"
#include "core/physics/Collider.h"
#include "core/physics/Rigidbody.h"

namespace zf {

PhysicsServer::PhysicsServer(World& world) : m_world(world) {
  world.addSystem(this);
  world.backends().physics = this;
}

// The derived backend is already destroyed here, so it must have released or detached its
// components in its own destructor.
PhysicsServer::~PhysicsServer() {
  m_world.removeSystem(this);
  Backends::leave(m_world.backends().physics, this);
}

void PhysicsServer::adopt() {
  // Bodies first, so colliders resolve to them.
  m_world.visit(
      [&](SceneObject& o) {
        for (Component* c : o.components())
          if (c->classInfo().isA(Rigidbody::staticClass())) {
            auto* rb = static_cast<Rigidbody*>(c);
            // A non-null handle means the body is already simulated; skipping it lets adopt() run
            // again without adding it twice.
            if (rb->isActiveAndEnabled() && !rb->m_handle) {
              // Set before joining, because the component's methods use m_server without a null
              // test once a handle exists.
              rb->m_server = this;
              addBody(*rb);
            }
          }
        return true;
      },
      false);
  m_world.visit(
      [&](SceneObject& o) {
        for (Component* c : o.components())
          if (c->classInfo().isA(Collider::staticClass())) {
            auto* col = static_cast<Collider*>(c);
            if (col->isActiveAndEnabled() && !col->m_handle) {
              col->m_server = this;
              col->join();
            }
          }
        return true;
      },
      false);
}

void* PhysicsServer::handle(const Collider& c) {
  return c.m_handle;
}
void PhysicsServer::setHandle(Collider& c, void* h) {
  c.m_handle = h;
}
void* PhysicsServer::handle(const Rigidbody& rb) {
  return rb.m_handle;
}
void PhysicsServer::setHandle(Rigidbody& rb, void* h) {
  rb.m_handle = h;
}
void PhysicsServer::storeVelocities(Rigidbody& rb, Vec3 v, Vec3 w) {
  rb.m_velocity = v;
  rb.m_angularVelocity = w;
}
Vec3 PhysicsServer::storedVelocity(const Rigidbody& rb) {
  return rb.m_velocity;
}
Vec3 PhysicsServer::storedAngularVelocity(const Rigidbody& rb) {
  return rb.m_angularVelocity;
}
void PhysicsServer::drop(Collider& c) {
  c.leave();
}
void PhysicsServer::drop(Rigidbody& rb) {
  rb.leaveSimulation();
}
// A collider that was disabled or destroyed meanwhile is taken out and stays out.
void PhysicsServer::rejoin(Collider& c) {
  c.leave();
  if (c.isActiveAndEnabled() && !c.destroyed()) c.join();
}
// Clears fields only and makes no call back into the server, unlike drop().
void PhysicsServer::detach(Collider& c) {
  c.m_handle = nullptr;
  c.m_server = nullptr;
  c.m_attached = nullptr;
}
void PhysicsServer::detach(Rigidbody& rb) {
  rb.m_handle = nullptr;
  rb.m_server = nullptr;
}

}  // namespace zf
