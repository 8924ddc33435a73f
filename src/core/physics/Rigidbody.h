#pragma once
// A rigid body: the colliders at or below its object (down to the next rigid body) move with it
// as one solid. Dynamic bodies are moved by the simulation, which writes their pose into the
// transform after each physics step; kinematic bodies follow their transform and push dynamic
// ones. A transform moved from code is taken up before the next step (velocity kept).
//
// Disabling the component (or deactivating its object) takes the body out of the simulation;
// its colliders then belong to the next rigid body above, or become static.
//
// The body's centre of mass is its object's origin; gravity is the physics server's.
#include "core/object/Behaviour.h"
#include "core/object/Reflection.h"

namespace zf {

class PhysicsServer;

enum class ForceMode {
  Force,           // mass * distance / time^2, applied over the next step
  Acceleration,    // distance / time^2, whatever the mass, over the next step
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time, whatever the mass, at once
};

// Axes the simulation may not move or turn the body along (world axes).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Behaviour {
  ZF_COMPONENT(Rigidbody, Behaviour)
 public:
  float mass() const { return m_mass; }
  void setMass(float mass);
  float drag() const { return m_drag; }  // linear damping per second
  void setDrag(float drag);
  float angularDrag() const { return m_angularDrag; }
  void setAngularDrag(float drag);
  bool isKinematic() const { return m_isKinematic; }
  void setIsKinematic(bool kinematic);
  bool useGravity() const { return m_useGravity; }
  void setUseGravity(bool use);
  RigidbodyConstraints constraints() const { return m_constraints; }
  void setConstraints(RigidbodyConstraints c);
  bool freezeRotation() const { return has(m_constraints, RigidbodyConstraints::FreezeRotation); }
  void setFreezeRotation(bool freeze);

  // World velocities (angular in radians per second, as the simulation keeps them).
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);

  // World axes; the relative forms take the body's local axes. Ignored by kinematic bodies.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  // The body's pose is its transform's; setting it moves the body at once (queries see it).
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  // Kinematic moves: the body travels there during the next step, pushing what it meets.
  void movePosition(Vec3 p);
  void moveRotation(Quat q);

  bool isSleeping() const;
  void wakeUp();

  bool inSimulation() const { return m_handle != nullptr; }

  void onEnable() override;
  void onDisable() override;
  ~Rigidbody() override;

 private:
  friend class PhysicsServer;
  void changed();
  // Takes the body out; its colliders go to the next body above or become static.
  void leaveSimulation();
  // Moves the colliders that now resolve to a different body (or to none).
  void reattachColliders();

  float m_mass = 1;
  float m_drag = 0;
  float m_angularDrag = 0.05f;
  bool m_isKinematic = false;
  bool m_useGravity = true;
  RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
  // Kept while the body is out of the simulation.
  Vec3 m_velocity{0, 0, 0};
  Vec3 m_angularVelocity{0, 0, 0};
  PhysicsServer* m_server = nullptr;
  void* m_handle = nullptr;
};

}  // namespace zf
