#pragma once
// The Detour side of DetourNavServer: the mesh, its query, the crowd, the links and one record
// per agent.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <limits>
#include <memory>
#include <vector>

#include "core/nav/NavServer.h"
#include "platform/detour/DetourNavServer.h"

namespace zf {

inline const float* ptr(const Vec3& v) {
  return &v.x;
}
inline Vec3 vec(const float* p) {
  return {p[0], p[1], p[2]};
}

// A baked link: its ends as the mesh holds them (snapped onto the polygons they reach).
struct LinkRec {
  dtPolyRef ref = 0;
  Vec3 a{0, 0, 0}, b{0, 0, 0};
  bool biDirectional = true;
  OffMeshLinkType type = OffMeshLinkType::JumpAcross;
  Ref<OffMeshLink> source;
};

class AgentRec final : public NavAgentState {
 public:
  AgentRec(DetourNavServer::State& s, NavMeshAgent& a) : agent(&a), m_s(s) {}

  bool setDestination(Vec3 target) override;
  Vec3 destination() const override;
  void resetPath() override;
  bool isOnNavMesh() const override;
  bool isOnOffMeshLink() const override { return onLink; }
  OffMeshLinkData currentOffMeshLinkData() const override;
  void completeOffMeshLink() override;
  bool hasPath() const override { return idx >= 0 && hasDestination; }
  bool pathPending() const override;
  NavMeshPathStatus pathStatus() const override;
  void pathCorners(std::vector<Vec3>& out) const override;
  float remainingDistance() const override;
  Vec3 velocity() const override;
  Vec3 desiredVelocity() const override;
  bool warp(Vec3 position) override;
  void paramsChanged() override;

  // --- used by the server's update
  bool place(Vec3 position);  // onto the mesh near `position`; false when none is near
  void unplace();
  void beforeUpdate(float dt);
  void afterUpdate(float dt);
  dtCrowdAgent* crowdAgent() const;

  NavMeshAgent* agent;
  int idx = -1;  // in the crowd; -1 while off the mesh
  bool hasDestination = false;
  Vec3 dest{0, 0, 0};
  dtPolyRef destRef = 0;
  // The target the destination was last set from: asked again (enemies ask every frame), it
  // gives the same destination without a search.
  Vec3 askedTarget{std::numeric_limits<float>::quiet_NaN()};
  NavMeshPathStatus lastStatus = NavMeshPathStatus::PathComplete;
  float appliedSpeed = -1;

  // On a link: crossing from `linkFrom` (where the agent stood) over start -> end.
  bool onLink = false;
  bool crowdCrossing = false;  // dtCrowd started the crossing itself (not expected)
  int link = -1;
  Vec3 linkFrom{0, 0, 0}, linkStart{0, 0, 0}, linkEnd{0, 0, 0};
  float linkDone = 0;  // distance covered while crossing by itself

  Vec3 written{0, 0, 0};  // position last given to the transform
  bool wrote = false;

 private:
  void takeLink(dtCrowdAgent& ag, dtPolyRef ref);
  void leaveLink();
  void follow(dtCrowdAgent& ag, Vec3 p);
  void writeTransform(Vec3 p, Vec3 facing, float dt);
  dtCrowdAgentParams params() const;

  DetourNavServer::State& m_s;
};

struct DetourNavServer::State {
  NavSettings settings;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;  // every area
  std::vector<LinkRec> links;
  std::vector<std::unique_ptr<AgentRec>> agents;

  ~State() { clear(); }
  void clear() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
    links.clear();
  }
  const LinkRec* linkByRef(dtPolyRef ref) const;
};

}  // namespace zf
