// The mesh, its queries and the agents' frame update.
#include "platform/detour/DetourNavServer.h"

#include <cmath>

#include "core/log/Log.h"
#include "core/nav/NavMeshAgent.h"
#include "core/object/World.h"
#include "platform/detour/DetourBuild.h"
#include "platform/detour/DetourState.h"
#include "platform/detour/NavCache.h"

namespace zf {

namespace {
constexpr float kJumpAreaCost = 2;
constexpr float kPathEndReach = 4;  // how far an end of a path query may lie off the mesh
constexpr int kMaxPathPolys = 512;
constexpr int kMaxPathCorners = 128;

// areaFlag gives each polygon the bit of its area, so the mask works directly as the include
// flags. Only its low 16 bits count, as polygon flags are 16 bits wide. Jump areas cost double, so
// a path takes one only when walking round is longer by that measure.
void setUpFilter(dtQueryFilter& f, int areaMask) {
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  f.setAreaCost(NavMesh::kJumpArea, kJumpAreaCost);
}
}  // namespace

DetourNavServer::DetourNavServer(World& world, NavSettings settings)
    : NavServer(world, settings), m_state(std::make_unique<State>()) {
  setUpFilter(m_state->filter, NavMesh::kAllAreas);
  // Agents enabled before the server: take them in (they wait for a mesh).
  world.visit(
      [&](SceneObject& o) {
        for (Component* c : o.components())
          if (c->classInfo().isA(NavMeshAgent::staticClass())) {
            auto* a = static_cast<NavMeshAgent*>(c);
            if (a->isActiveAndEnabled()) a->onEnable();
          }
        return true;
      },
      false);
}

DetourNavServer::~DetourNavServer() {
  // Agents are detached while their records still exist, and the records go before the State they
  // refer to.
  for (auto& a : m_state->agents)
    detach(*a->agent);
  m_state->agents.clear();
}

dtNavMesh* DetourNavServer::navMesh() {
  return m_state->mesh;
}

dtCrowd* DetourNavServer::crowd() {
  return m_state->crowd;
}

bool DetourNavServer::hasMesh() const {
  return m_state->mesh != nullptr;
}

// Detour counts each off-mesh link as a polygon of its tile, so links are included.
std::size_t DetourNavServer::polygonCount() const {
  if (!m_state->mesh) return 0;
  const dtNavMesh& m = *m_state->mesh;  // const: the public getTile
  std::size_t n = 0;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header)
      n += static_cast<std::size_t>(t->header->polyCount);
  return n;
}

const LinkRec* DetourNavServer::State::linkByRef(dtPolyRef ref) const {
  for (const LinkRec& l : links)
    if (l.ref == ref) return &l;
  return nullptr;
}

// Replaces the mesh and everything made from it. Agent records outlive the change: they leave the
// old crowd before it is freed and are placed in the new one at the end. On a false return the old
// mesh is gone too, and the agents stay unplaced.
bool DetourNavServer::build(const NavBuildInput& input) {
  State& s = *m_state;
  s.settings = settings();
  for (auto& a : s.agents)
    a->unplace();
  s.clear();
  if (input.triangles.empty()) return false;  // a menu: nothing to walk on, and that is fine
  std::string error;
  s.mesh = m_cacheFolder.empty() ? bakeNavMesh(input, s.settings, error)
                                 : cachedNavMesh(m_cacheFolder, input, s.settings, error);
  if (!s.mesh) {
    Log::error("navigation mesh not built: " + error);
    return false;
  }
  // 2048 is the number of search nodes the query may use, which limits how far a path search can
  // spread.
  s.query = dtAllocNavMeshQuery();
  s.query->init(s.mesh, 2048);

  // The links as the mesh holds them (ends snapped onto the polygons they reach).
  s.links.assign(input.links.size(), LinkRec{});
  const dtNavMesh& mesh = *s.mesh;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->offMeshConCount; ++i) {
      const dtOffMeshConnection& con = tile->offMeshCons[i];
      if (con.userId >= s.links.size()) continue;
      const dtPoly& poly = tile->polys[con.poly];
      LinkRec& l = s.links[con.userId];
      // The base reference holds the tile and its salt with the polygon bits zero, so the index
      // can be or-ed in.
      l.ref = mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(con.poly);
      l.a = vec(&tile->verts[poly.verts[0] * 3]);
      l.b = vec(&tile->verts[poly.verts[1] * 3]);
      // Type and source are not in the tile bytes, so they come from the input. This also holds
      // for a mesh read from the cache, since its key covers the links in order.
      const NavLinkDesc& d = input.links[con.userId];
      l.biDirectional = d.biDirectional;
      l.type = d.type;
      l.source = d.source;
    }
  }

  // The crowd sizes its neighbour grid and its search boxes from this radius, so it must cover the
  // largest agent: settings of 0.5 and an agent of 0.8 give 0.8.
  float maxRadius = s.settings.agentRadius;
  for (auto& a : s.agents)
    maxRadius = std::max(maxRadius, a->agent->radius());
  s.crowd = dtAllocCrowd();
  s.crowd->init(std::max(1, s.settings.maxAgents), maxRadius, s.mesh);
  setUpFilter(*s.crowd->getEditableFilter(0), NavMesh::kAllAreas);
  // The crowd hands these out as const, so a copy is changed and stored back in the same slot.
  dtObstacleAvoidanceParams avoid = *s.crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  s.crowd->setObstacleAvoidanceParams(0, &avoid);

  // An agent with no mesh nearby keeps idx -1, and animate passes it over.
  for (auto& a : s.agents)
    a->place(a->agent->transform().position());
  return true;
}

bool DetourNavServer::samplePosition(Vec3 source, float maxDistance, int areaMask,
                                     NavMeshHit& hit) const {
  hit = NavMeshHit{};
  const State& s = *m_state;
  // Written as a negation so that NaN is refused along with negative distances.
  if (!s.query || !(maxDistance >= 0)) return false;
  dtQueryFilter filter;
  setUpFilter(filter, areaMask);
  // Detour searches a box: look in the one around the sphere, then measure.
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success with a zero reference when the box holds no matching polygon, so both
  // are checked.
  if (dtStatusFailed(s.query->findNearestPoly(ptr(source), ext, &filter, &ref, nearest)) || !ref)
    return false;
  const float d = glm::distance(source, vec(nearest));
  // The box reaches further than the sphere at its corners: with maxDistance 1, a point 0.9 away
  // along both x and z is in the box but 1.27 away.
  if (d > maxDistance) return false;
  unsigned char area = 0;
  s.mesh->getPolyArea(ref, &area);
  hit.position = vec(nearest);
  hit.distance = d;
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

// Works in two stages: findPath gives the chain of polygons, then findStraightPath pulls it tight
// into corner points. Both ends are first moved onto the mesh, so the corners begin at the snapped
// start and not at `from`. `corners` stays empty when the path is invalid.
NavMeshPathStatus DetourNavServer::calculatePath(Vec3 from, Vec3 to, int areaMask,
                                                 std::vector<Vec3>& corners) const {
  corners.clear();
  const State& s = *m_state;
  if (!s.query) return NavMeshPathStatus::PathInvalid;
  dtQueryFilter filter;
  setUpFilter(filter, areaMask);
  const float ext[3] = {kPathEndReach, kPathEndReach, kPathEndReach};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(s.query->findNearestPoly(ptr(from), ext, &filter, &startRef, start)) ||
      !startRef || dtStatusFailed(s.query->findNearestPoly(ptr(to), ext, &filter, &endRef, end)) ||
      !endRef)
    return NavMeshPathStatus::PathInvalid;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const dtStatus found =
      s.query->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(found) || polyCount == 0) return NavMeshPathStatus::PathInvalid;
  // A partial path ends on the polygon nearest the goal: aim at the goal's nearest point there.
  float last[3];
  dtVcopy(last, end);
  if (polys[polyCount - 1] != endRef)
    s.query->closestPointOnPoly(polys[polyCount - 1], end, last, nullptr);
  float verts[kMaxPathCorners * 3];
  int n = 0;
  s.query->findStraightPath(start, last, polys, polyCount, verts, nullptr, nullptr, &n,
                            kMaxPathCorners);
  for (int i = 0; i < n; ++i)
    corners.push_back(vec(&verts[i * 3]));
  // The flag covers a goal that could not be reached. Comparing the last polygon also catches a
  // route longer than 512 polygons, whose stored chain stops short.
  const bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
  return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// The record is held by pointer, so the returned address stays good while the vector grows, until
// removeAgent. Without a crowd the agent waits for build to place it.
NavAgentState* DetourNavServer::addAgent(NavMeshAgent& agent) {
  State& s = *m_state;
  auto rec = std::make_unique<AgentRec>(s, agent);
  AgentRec* r = rec.get();
  s.agents.push_back(std::move(rec));
  if (s.crowd) r->place(agent.transform().position());
  return r;
}

void DetourNavServer::removeAgent(NavMeshAgent& agent) {
  State& s = *m_state;
  for (auto it = s.agents.begin(); it != s.agents.end(); ++it)
    if ((*it)->agent == &agent) {
      (*it)->unplace();
      s.agents.erase(it);
      break;
    }
  detach(agent);
}

// All agents prepare, the crowd moves them together in one step, then each takes its result. A dt
// of zero, below zero or NaN skips the frame.
void DetourNavServer::animate(float dt) {
  State& s = *m_state;
  if (!s.crowd || !(dt > 0)) return;
  for (auto& a : s.agents)
    if (a->idx >= 0) a->beforeUpdate(dt);
  s.crowd->update(dt, nullptr);
  for (auto& a : s.agents)
    if (a->idx >= 0) a->afterUpdate(dt);
}

}  // namespace zf
