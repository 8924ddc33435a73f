#pragma once
// The base of every collider. A collider takes part in the simulation and in queries while it is
// enabled on an object active in the hierarchy. It belongs to the nearest enabled Rigidbody at or
// above its object (its attached rigid body) and moves with it; without one it is static.
// Triggers report overlaps (onTriggerEnter/Stay/Exit) and stop nothing.
//
// Fields are read when the collider is enabled; the setters below change a collider that is
// already in the simulation.
#include <cstdint>

#include "core/object/Behaviour.h"
#include "core/object/Reflection.h"
#include "core/physics/Bounds.h"
#include "core/physics/ColliderShape.h"
#include "core/physics/PhysicMaterial.h"

namespace zf {

class Rigidbody;
class PhysicsServer;

class Collider : public Behaviour {
  ZF_COMPONENT(Collider, Behaviour)
 public:
  bool isTrigger() const { return m_isTrigger; }
  void setIsTrigger(bool trigger);
  PhysicMaterial material() const { return m_material; }
  void setMaterial(const PhysicMaterial& material);

  // The rigid body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The world box around the collider; zero extents while it is disabled or inactive.
  Bounds bounds() const;

  // The local geometry, before the object's scale.
  virtual ColliderShape shape() const = 0;
  ColliderShape scaledShape() const;
  // A number unique to this collider in its world, in creation order: contact pairs are ordered
  // by it.
  std::uint32_t id() const { return m_id; }
  // Whether the physics server holds this collider now.
  bool inSimulation() const { return m_handle != nullptr; }

  // The nearest enabled rigid body at or above the object, whatever the server holds.
  Rigidbody* findRigidbody() const;

  void onAttach() override;
  void onEnable() override;
  void onDisable() override;
  // A collider freed without onDisable (a world torn down, a discarded tree) still leaves the
  // server, whichever of the two goes first.
  ~Collider() override;

 protected:
  // Subclasses call this when their geometry changes.
  void shapeChanged();

 private:
  friend class PhysicsServer;
  friend class Rigidbody;
  void join();
  void leave();

  bool m_isTrigger = false;
  PhysicMaterial m_material;
  std::uint32_t m_id = 0;
  PhysicsServer* m_server = nullptr;
  Rigidbody* m_attached = nullptr;
  void* m_handle = nullptr;  // the server's record
};

}  // namespace zf
