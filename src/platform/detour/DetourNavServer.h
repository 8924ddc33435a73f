#pragma once
// The navigation server over Recast and Detour: a single-tile mesh baked with Recast from the
// scene's static geometry plus the declared links, queried with Detour, agents moved by dtCrowd.
// Links are crossed by the server itself (dtCrowd never animates them), so an agent whose owner
// crosses it can be held at the link's start.
#include <filesystem>
#include <memory>

#include "core/nav/NavServer.h"

class dtNavMesh;
class dtCrowd;

namespace zf {

class DetourNavServer final : public NavServer {
 public:
  // Registers with the world and takes in the agents already enabled there.
  explicit DetourNavServer(World& world, NavSettings settings = {});
  ~DetourNavServer() override;

  bool build(const NavBuildInput& input) override;
  // Where baked meshes are kept and looked up (platform/detour/NavCache.h); empty (the default):
  // every build bakes.
  void setCacheFolder(std::filesystem::path folder) { m_cacheFolder = std::move(folder); }
  bool hasMesh() const override;
  bool samplePosition(Vec3 source, float maxDistance, int areaMask, NavMeshHit& hit) const override;
  NavMeshPathStatus calculatePath(Vec3 from, Vec3 to, int areaMask,
                                  std::vector<Vec3>& corners) const override;
  NavAgentState* addAgent(NavMeshAgent& agent) override;
  void removeAgent(NavMeshAgent& agent) override;

  void animate(float dt) override;

  std::size_t polygonCount() const;

  // The Detour objects themselves (null before a bake), for benchmarks and debugging.
  dtNavMesh* navMesh();
  dtCrowd* crowd();

  struct State;  // the Detour side (platform/detour/DetourState.h)
  State& state() { return *m_state; }

 private:
  std::unique_ptr<State> m_state;
  std::filesystem::path m_cacheFolder;
};

}  // namespace zf
