/*
 * Holds a rigid body's settings and routes its motion calls either to the physics server or to its
 * own fields. A non-null m_handle marks a simulated body and implies a valid m_server; without it,
 * velocities live in the members. Enabling adds the body and then moves the colliders below onto
 * it, while leaving hands them to whichever body they resolve to next. Setters compare first, so
 * assigning an equal value does not disturb the server.
 */
#include "core/physics/Rigidbody.h"

#include "core/object/World.h"
#include "core/physics/Collider.h"
#include "core/physics/PhysicsServer.h"

namespace zf {

// The values are bit flags, and the grouped names are sums: 14 = 2 + 4 + 8, 112 = 16 + 32 + 64,
// and 126 = 14 + 112.
ZF_ENUM(RigidbodyConstraints, {{"None", 0},
                               {"FreezePositionX", 2},
                               {"FreezePositionY", 4},
                               {"FreezePositionZ", 8},
                               {"FreezeRotationX", 16},
                               {"FreezeRotationY", 32},
                               {"FreezeRotationZ", 64},
                               {"FreezePosition", 14},
                               {"FreezeRotation", 112},
                               {"FreezeAll", 126}});

void Rigidbody::changed() {
  if (m_server && m_handle) m_server->bodyChanged(*this);
}

void Rigidbody::setMass(float mass) {
  // The floor keeps the division by mass in addForce() finite for ordinary forces; a NaN mass also
  // ends up at 1e-7.
  mass = mass > 1e-7f ? mass : 1e-7f;
  if (mass == m_mass) return;
  m_mass = mass;
  changed();
}
void Rigidbody::setDrag(float drag) {
  drag = drag < 0 ? 0 : drag;
  if (drag == m_drag) return;
  m_drag = drag;
  changed();
}
void Rigidbody::setAngularDrag(float drag) {
  drag = drag < 0 ? 0 : drag;
  if (drag == m_angularDrag) return;
  m_angularDrag = drag;
  changed();
}
void Rigidbody::setIsKinematic(bool kinematic) {
  if (m_isKinematic == kinematic) return;
  m_isKinematic = kinematic;
  changed();
}
void Rigidbody::setUseGravity(bool use) {
  if (m_useGravity == use) return;
  m_useGravity = use;
  changed();
}
void Rigidbody::setConstraints(RigidbodyConstraints c) {
  if (c == m_constraints) return;
  m_constraints = c;
  changed();
}
void Rigidbody::setFreezeRotation(bool freeze) {
  const int rot = static_cast<int>(RigidbodyConstraints::FreezeRotation);
  const int c = static_cast<int>(m_constraints);
  // With FreezePositionY (4), freezing gives 4 | 112 = 116 and unfreezing gives 4 again.
  // Unfreezing also clears rotation axes that were frozen one by one.
  setConstraints(static_cast<RigidbodyConstraints>(freeze ? c | rot : c & ~rot));
}

Vec3 Rigidbody::velocity() const {
  return m_handle ? m_server->velocity(*this) : m_velocity;
}
void Rigidbody::setVelocity(Vec3 v) {
  if (m_handle) {
    m_server->setVelocity(*this, v);
  } else {
    m_velocity = v;
  }
}
Vec3 Rigidbody::angularVelocity() const {
  return m_handle ? m_server->angularVelocity(*this) : m_angularVelocity;
}
void Rigidbody::setAngularVelocity(Vec3 w) {
  if (m_handle) {
    m_server->setAngularVelocity(*this, w);
  } else {
    m_angularVelocity = w;
  }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (m_isKinematic) return;
  if (m_handle) {
    // Outside the simulation only the instant modes act, on the stored velocity: an impulse of 10
    // on mass 2 adds 5, a velocity change of 10 adds 10. Other modes are dropped.
    m_server->addForce(*this, force, mode);
  } else if (mode == ForceMode::Impulse) {
    m_velocity += force / m_mass;
  } else if (mode == ForceMode::VelocityChange) {
    m_velocity += force;
  }
}
void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
  // Rotates the vector from the body's local axes into world axes, which addForce() expects.
  addForce(rotation() * force, mode);
}
void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  // Unlike addForce(), this stores nothing while the body is out of the simulation.
  if (m_isKinematic || !m_handle) return;
  m_server->addTorque(*this, torque, mode);
}
void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
  addTorque(rotation() * torque, mode);
}

Vec3 Rigidbody::position() const {
  return transform().position();
}
void Rigidbody::setPosition(Vec3 p) {
  transform().setPosition(p);
  // teleport() receives no pose, so the transform must already hold the new one.
  if (m_handle) m_server->teleport(*this);
}
Quat Rigidbody::rotation() const {
  return transform().rotation();
}
void Rigidbody::setRotation(Quat q) {
  transform().setRotation(q);
  if (m_handle) m_server->teleport(*this);
}
// A dynamic body is teleported at once. A kinematic one only has its transform set, so the server
// sees a move and not a jump.
void Rigidbody::movePosition(Vec3 p) {
  if (!m_isKinematic) {
    setPosition(p);
    return;
  }
  transform().setPosition(p);  // taken up by the kinematic sync of the next step
}
void Rigidbody::moveRotation(Quat q) {
  if (!m_isKinematic) {
    setRotation(q);
    return;
  }
  transform().setRotation(q);
}

bool Rigidbody::isSleeping() const {
  return m_handle && m_server->isSleeping(*this);
}
void Rigidbody::wakeUp() {
  if (m_handle) m_server->wakeUp(*this);
}

void Rigidbody::onEnable() {
  if (!m_server) m_server = world().backends().physics;
  // With no server yet the body stays out, with a null handle, until adopt() picks it up.
  if (!m_server) return;
  m_server->addBody(*this);
  // Runs after addBody(), since colliders joining again need a body that the server already knows.
  reattachColliders();
}

void Rigidbody::onDisable() {
  leaveSimulation();
}

Rigidbody::~Rigidbody() {
  leaveSimulation();
}

void Rigidbody::leaveSimulation() {
  if (!m_handle) return;
  // Colliders first, so none is left pointing at a body the server no longer has.
  std::vector<Component*> found;
  object().getComponentsInChildren(Collider::staticClass(), true, found);
  std::vector<Collider*> mine;
  for (Component* c : found) {
    auto* col = static_cast<Collider*>(c);
    // The search also reaches colliders below nested bodies; the attachment test leaves those
    // alone.
    if (col->m_attached == this && col->m_handle) mine.push_back(col);
  }
  for (Collider* c : mine)
    c->leave();
  m_server->removeBody(*this);
  // Those staying enabled belong to the next body above now, or become static.
  for (Collider* c : mine)
    if (c->isActiveAndEnabled() && c->object().activeInHierarchy() && !c->destroyed()) c->join();
}

void Rigidbody::reattachColliders() {
  std::vector<Component*> found;
  object().getComponentsInChildren(Collider::staticClass(), false, found);
  for (Component* c : found) {
    auto* col = static_cast<Collider*>(c);
    if (!col->m_handle || col->destroyed()) continue;
    // Colliders whose nearest body is unchanged are skipped, which avoids a needless leave and
    // join.
    if (col->findRigidbody() == col->m_attached) continue;
    col->leave();
    col->join();
  }
}

ZF_REGISTER(Rigidbody) {
  // Loaded values pass through the setters, so the mass floor and the drag limits apply to them
  // too.
  r.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
      .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
      .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
      .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic)
      .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
      .property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
      .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity);
}

}  // namespace zf
