#pragma once
// The navigation backend: the baked mesh, its queries and the agents moving on it. One object
// per world, registered as a frame system; agents move during `animate`, after the frame tick in
// which game code gave them their destinations.
//
// The mesh is baked at scene load: the scene loader calls bake(world) once a level is loaded.
// Agents enabled before that are placed on the mesh when it is made; agents farther than their
// height from it stay off the mesh.
//
// The server must be destroyed before its world.
#include <memory>
#include <vector>

#include "core/math/Types.h"
#include "core/nav/NavMesh.h"
#include "core/nav/NavSettings.h"
#include "core/object/FrameSystem.h"

namespace zf {

class World;
class NavMeshAgent;

// What the bake is made from, in world space.
struct NavLinkDesc {
  Vec3 start{0, 0, 0}, end{0, 0, 0};
  float radius = 0;
  bool biDirectional = true;
  OffMeshLinkType type = OffMeshLinkType::JumpAcross;
  int area = NavMesh::kJumpArea;
  Ref<OffMeshLink> source;
};
struct NavBuildInput {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // wound so (b - a) x (c - a) points out of the solid
  std::vector<NavLinkDesc> links;
};

// One agent as the backend keeps it; NavMeshAgent forwards to it.
class NavAgentState {
 public:
  virtual ~NavAgentState() = default;
  virtual bool setDestination(Vec3 target) = 0;
  virtual Vec3 destination() const = 0;
  virtual void resetPath() = 0;
  virtual bool isOnNavMesh() const = 0;
  virtual bool isOnOffMeshLink() const = 0;
  virtual OffMeshLinkData currentOffMeshLinkData() const = 0;
  virtual void completeOffMeshLink() = 0;
  virtual bool hasPath() const = 0;
  virtual bool pathPending() const = 0;
  virtual NavMeshPathStatus pathStatus() const = 0;
  virtual void pathCorners(std::vector<Vec3>& out) const = 0;
  virtual float remainingDistance() const = 0;
  virtual Vec3 velocity() const = 0;
  virtual Vec3 desiredVelocity() const = 0;
  virtual bool warp(Vec3 position) = 0;
  virtual void paramsChanged() = 0;  // speed, radius, stopping... read again
};

class NavServer : public FrameSystem {
 public:
  explicit NavServer(World& world, NavSettings settings = {});
  ~NavServer() override;
  NavServer(const NavServer&) = delete;
  NavServer& operator=(const NavServer&) = delete;

  World& world() const { return m_world; }
  const NavSettings& settings() const { return m_settings; }
  void setSettings(const NavSettings& s) { m_settings = s; }

  // Replaces the mesh with one baked from the world's loaded scenes: the enabled, non-trigger
  // colliders that belong to no rigid body, on the settings' layers, and the enabled
  // OffMeshLinks. Agents are placed again. False when nothing walkable came out (build logs
  // one error line with the reason); the old mesh is then gone too.
  bool bake(World& world);
  bool bake() { return bake(m_world); }
  static NavBuildInput gather(World& world, const NavSettings& settings);
  // Replaces the mesh with one made from `input`.
  virtual bool build(const NavBuildInput& input) = 0;
  virtual bool hasMesh() const = 0;

  virtual bool samplePosition(Vec3 source, float maxDistance, int areaMask,
                              NavMeshHit& hit) const = 0;
  // The shortest path over areas of the mask from the mesh point nearest `from` to the one
  // nearest `to` (each looked for within a few units), as corners: the start's mesh point first,
  // the path's end last. Partial: the end is the reachable point nearest `to`. Invalid (and no
  // corners) when either end is off the mesh.
  virtual NavMeshPathStatus calculatePath(Vec3 from, Vec3 to, int areaMask,
                                          std::vector<Vec3>& corners) const = 0;

  virtual NavAgentState* addAgent(NavMeshAgent& agent) = 0;
  virtual void removeAgent(NavMeshAgent& agent) = 0;

 protected:
  // Forgets the server in an agent still pointing at it (on destruction).
  static void detach(NavMeshAgent& agent);

 private:
  World& m_world;
  NavSettings m_settings;
};

}  // namespace zf
