#pragma once
// An agent walking the navigation mesh toward a destination, steering around other agents. It
// moves its object's transform each frame (after the frame tick) and, unless updateRotation is
// off, turns it toward where it walks at angularSpeed.
//
// Links: an agent reaching a link's start is "on the link". With autoTraverseOffMeshLink it
// crosses at its speed and walks on; without, it holds there and its owner moves the object
// across and calls completeOffMeshLink(), after which the agent stands at the link's end.
//
// A transform moved by something else (physics, code) moves the agent along the mesh there.
#include <vector>

#include "core/nav/NavMesh.h"
#include "core/object/Behaviour.h"
#include "core/object/Reflection.h"

namespace zf {

class NavServer;
class NavAgentState;

class NavMeshAgent : public Behaviour {
  ZF_COMPONENT(NavMeshAgent, Behaviour)
 public:
  float speed() const { return m_speed; }
  void setSpeed(float v);
  float acceleration() const { return m_acceleration; }
  void setAcceleration(float v);
  float angularSpeed() const { return m_angularSpeed; }  // degrees per second
  void setAngularSpeed(float v);
  float stoppingDistance() const { return m_stoppingDistance; }
  void setStoppingDistance(float v);
  float radius() const { return m_radius; }
  void setRadius(float v);
  float height() const { return m_height; }
  void setHeight(float v);
  bool updatePosition() const { return m_updatePosition; }
  void setUpdatePosition(bool on) { m_updatePosition = on; }
  bool updateRotation() const { return m_updateRotation; }
  void setUpdateRotation(bool on) { m_updateRotation = on; }
  bool autoTraverseOffMeshLink() const { return m_autoTraverse; }
  void setAutoTraverseOffMeshLink(bool on) { m_autoTraverse = on; }
  bool isStopped() const { return m_isStopped; }  // holds still at once, keeping the path
  void setIsStopped(bool stopped);

  // False when the agent is not on the mesh or no mesh point lies near the target.
  bool setDestination(Vec3 target);
  Vec3 destination() const;
  void resetPath();
  bool isOnNavMesh() const;
  bool isOnOffMeshLink() const;
  OffMeshLinkData currentOffMeshLinkData() const;
  void completeOffMeshLink();

  bool hasPath() const;
  bool pathPending() const;  // the path is still being worked out
  NavMeshPathStatus pathStatus() const;
  // The path's corners, the first being the agent's own position; empty without a path.
  void pathCorners(std::vector<Vec3>& out) const;
  std::vector<Vec3> pathCorners() const;
  float remainingDistance() const;  // along the path; 0 without one
  Vec3 velocity() const;
  Vec3 desiredVelocity() const;
  // Moves the agent (and its transform) to the mesh point nearest `position`; drops the path.
  bool warp(Vec3 position);

  void onEnable() override;
  void onDisable() override;
  ~NavMeshAgent() override;

 private:
  friend class NavServer;
  void changed();

  float m_speed = 3.5f;
  float m_acceleration = 8;
  float m_angularSpeed = 120;
  float m_stoppingDistance = 0;
  float m_radius = 0.5f;
  float m_height = 2;
  bool m_updatePosition = true;
  bool m_updateRotation = true;
  bool m_autoTraverse = true;
  bool m_isStopped = false;
  NavServer* m_server = nullptr;
  NavAgentState* m_state = nullptr;
};

}  // namespace zf
