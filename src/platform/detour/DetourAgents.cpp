// Agents on dtCrowd: placement, destinations, path reports, links and the transform hand-over.
#include <algorithm>
#include <cmath>

#include "core/log/Log.h"
#include "core/math/Math.h"
#include "core/nav/NavMeshAgent.h"
#include "core/nav/OffMeshLink.h"
#include "core/object/SceneObject.h"
#include "platform/detour/DetourState.h"

namespace zf {

namespace {
// How far from the mesh a destination may lie and still be found.
constexpr float kDestinationReach[3] = {4, 4, 4};
// Farther than this from where the agent was, a moved transform places it afresh.
constexpr float kJumpDistance = 2;

// Distance on the ground plane; height is ignored.
float dist2D(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Clears the actual, the desired and the avoidance-adjusted velocity together, so that no leftover
// one carries the agent on when the crowd takes it up again.
void stopMoving(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
}
}  // namespace

// Null while the agent is not placed or there is no crowd. The pointer is to the crowd's slot for
// idx, so fetch it again after anything that may call place or unplace.
dtCrowdAgent* AgentRec::crowdAgent() const {
  return idx >= 0 && m_s.crowd ? m_s.crowd->getEditableAgent(idx) : nullptr;
}

// Built afresh from the agent's current settings. The ranges grow with the radius: 0.5 gives a
// neighbour query range of 6 and a path optimisation range of 15. A stopped agent stays in the
// crowd with a top speed of 0.
dtCrowdAgentParams AgentRec::params() const {
  dtCrowdAgentParams p{};
  p.radius = agent->radius();
  p.height = agent->height();
  p.maxAcceleration = agent->acceleration();
  p.maxSpeed = agent->isStopped() ? 0 : agent->speed();
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = const_cast<AgentRec*>(this);
  return p;
}

// Adds the agent to the crowd at the mesh point nearest to position, leaving any earlier slot
// first. On false it is in no crowd and idx is -1. A destination still held is asked for again on
// the current mesh.
bool AgentRec::place(Vec3 position) {
  unplace();
  if (!m_s.crowd) return false;
  // Searches two radii sideways but at least 1: radius 0.3 gives 1, radius 0.8 gives 1.6. Up and
  // down it is the agent's height.
  const float reach = std::max(2 * agent->radius(), 1.0f);
  const float ext[3] = {reach, agent->height(), reach};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(m_s.query->findNearestPoly(ptr(position), ext, &m_s.filter, &ref, nearest)) ||
      !ref)
    return false;
  const dtCrowdAgentParams p = params();
  idx = m_s.crowd->addAgent(nearest, &p);
  if (idx < 0) {
    Log::error("navigation: no room for agent \"" + agent->object().name + "\" (" +
               std::to_string(m_s.settings.maxAgents) + " at most)");
    return false;
  }
  appliedSpeed = p.maxSpeed;
  // Zero facing and zero dt write the position only, so placing never turns the agent.
  writeTransform(vec(nearest), Vec3(0), 0);
  if (hasDestination) {
    // Polygon references of an earlier mesh mean nothing now.
    hasDestination = false;
    // hasDestination had to be cleared first, or setDestination would take its shortcut and keep
    // the old polygon. If the point is not found on this mesh, the destination stays cleared.
    setDestination(dest);
  }
  return true;
}

// Keeps hasDestination and dest, which place uses to resume the journey. The index and link state
// are dropped even when the crowd is already gone.
void AgentRec::unplace() {
  if (idx >= 0 && m_s.crowd) m_s.crowd->removeAgent(idx);
  idx = -1;
  onLink = crowdCrossing = false;
  link = -1;
}

// onLink is tested first because takeLink marks the crowd agent invalid for the length of the
// crossing.
bool AgentRec::isOnNavMesh() const {
  const dtCrowdAgent* ag = crowdAgent();
  return ag && (onLink || ag->state != DT_CROWDAGENT_STATE_INVALID);
}

// Snaps target to the mesh and asks the crowd for a path. On false the previous destination stays
// in force. During a link it is only stored, and completeOffMeshLink sends the request.
bool AgentRec::setDestination(Vec3 target) {
  dtCrowdAgent* ag = crowdAgent();
  if (!ag || (!onLink && ag->state == DT_CROWDAGENT_STATE_INVALID)) return false;
  // Only this function sets the destination, and a new mesh clears it: same target, same answer.
  if (hasDestination && target == askedTarget) return true;
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(
          m_s.query->findNearestPoly(ptr(target), kDestinationReach, &m_s.filter, &ref, nearest)) ||
      !ref)
    return false;
  const Vec3 n = vec(nearest);
  askedTarget = target;
  // A target that moved but snaps to the same spot on the same polygon, such as a point raised
  // above the floor, does not restart the path search.
  if (hasDestination && ref == destRef && glm::distance(n, dest) < 1e-4f) return true;
  dest = n;
  destRef = ref;
  hasDestination = true;
  if (!onLink) m_s.crowd->requestMoveTarget(idx, ref, nearest);  // else at the link's end
  return true;
}

Vec3 AgentRec::destination() const {
  return hasDestination ? dest : agent->transform().position();
}

// On a link only the fields change; with hasDestination false, completeOffMeshLink then asks for
// no new path.
void AgentRec::resetPath() {
  hasDestination = false;
  lastStatus = NavMeshPathStatus::PathComplete;
  if (dtCrowdAgent* ag = crowdAgent(); ag && !onLink) m_s.crowd->resetMoveTarget(idx);
}

// True while the crowd's path request is new, queued or being searched. During a link it is false,
// even if a new destination waits for the end.
bool AgentRec::pathPending() const {
  const dtCrowdAgent* ag = crowdAgent();
  if (!ag || onLink || !hasDestination) return false;
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus AgentRec::pathStatus() const {
  const dtCrowdAgent* ag = crowdAgent();
  if (!ag || onLink || !hasDestination) return lastStatus;
  // When the target cannot be reached, Detour's path ends on the closest polygon it could reach,
  // so a last polygon other than destRef means a partial path.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID)
    return ag->corridor.getLastPoly() == destRef ? NavMeshPathStatus::PathComplete
                                                 : NavMeshPathStatus::PathPartial;
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
  return lastStatus;  // still working it out: the last answer stands
}

// Appends to out without clearing it, and adds nothing without a destination. On a link the part
// beyond its end is a straight line to dest, since the path from there is not yet known.
void AgentRec::pathCorners(std::vector<Vec3>& out) const {
  const dtCrowdAgent* ag = crowdAgent();
  if (!ag || !hasDestination) return;
  if (onLink) {
    out.push_back(agent->transform().position());
    out.push_back(linkEnd);
    if (glm::distance(linkEnd, dest) > 1e-3f) out.push_back(dest);
    return;
  }
  constexpr int kMax = 64;
  float verts[kMax * 3];
  int n = 0;
  const dtPathCorridor& c = ag->corridor;
  // On failure n is 0 and only the agent's own position is reported. Paths are cut off at 64
  // corners.
  m_s.query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), verts,
                              nullptr, nullptr, &n, kMax);
  out.push_back(vec(ag->npos));
  for (int i = 1; i < n; ++i)  // the first is the agent's own position
    out.push_back(vec(&verts[i * 3]));
}

// Sums the legs of pathCorners: (0,0,0), (3,0,0), (3,0,4) gives 7. It is 0 without a destination,
// and an estimate while on a link.
float AgentRec::remainingDistance() const {
  std::vector<Vec3> corners;
  pathCorners(corners);
  float d = 0;
  for (std::size_t i = 1; i < corners.size(); ++i)
    d += glm::distance(corners[i - 1], corners[i]);
  return d;
}

Vec3 AgentRec::velocity() const {
  const dtCrowdAgent* ag = crowdAgent();
  if (!ag) return Vec3(0);
  // The crowd's velocity is zeroed while we move the agent over a link, so it is worked out from
  // the direction of the crossing. It is zero when the crowd or the owner does the moving.
  if (onLink) {
    if (crowdCrossing || !agent->autoTraverseOffMeshLink()) return Vec3(0);
    return math::normalized(linkEnd - linkFrom) * agent->speed();
  }
  return vec(ag->vel);
}

Vec3 AgentRec::desiredVelocity() const {
  const dtCrowdAgent* ag = crowdAgent();
  return ag && !onLink ? vec(ag->nvel) : Vec3(0);
}

// The destination is cleared before place, which would otherwise ask for it again. If no mesh is
// near, the transform still goes to position, but the agent is left out of the crowd.
bool AgentRec::warp(Vec3 position) {
  hasDestination = false;
  lastStatus = NavMeshPathStatus::PathComplete;
  if (place(position)) return true;
  agent->transform().setPosition(position);
  return false;
}

void AgentRec::paramsChanged() {
  if (idx < 0) return;
  const dtCrowdAgentParams p = params();
  m_s.crowd->updateAgentParameters(idx, &p);
  // Remembered so that beforeUpdate notices when its braking speed differs from this full speed
  // and applies it again.
  appliedSpeed = p.maxSpeed;
}

OffMeshLinkData AgentRec::currentOffMeshLinkData() const {
  OffMeshLinkData d;
  if (!onLink) return d;
  d.valid = true;
  d.startPos = linkStart;
  d.endPos = linkEnd;
  // A crossing can have no record, when linkByRef did not know the polygon; then only the two end
  // points are filled in.
  if (link >= 0) {
    const LinkRec& l = m_s.links[static_cast<std::size_t>(link)];
    d.linkType = l.type;
    d.offMeshLink = l.source;
  }
  return d;
}

// --- links

void AgentRec::takeLink(dtCrowdAgent& ag, dtPolyRef ref) {
  dtPolyRef refs[2];
  float start[3], end[3];
  // Advances the corridor past the connection and gives the end points in the direction of travel.
  // If it fails, the agent stays with the crowd.
  if (!ag.corridor.moveOverOffmeshConnection(ref, refs, start, end, m_s.query)) return;
  const LinkRec* l = m_s.linkByRef(ref);
  link = l ? static_cast<int>(l - m_s.links.data()) : -1;
  onLink = true;
  crowdCrossing = false;
  // Where the agent stands, which may be some way from the link's start; the crossing is drawn
  // from here so it does not jump.
  linkFrom = vec(ag.npos);
  linkStart = vec(start);
  linkEnd = vec(end);
  linkDone = 0;
  // Out of the crowd's hands until the link is completed.
  m_s.crowd->resetMoveTarget(idx);
  // The crowd's update steers and moves only walking agents, so this state leaves npos to us.
  ag.state = DT_CROWDAGENT_STATE_INVALID;
  stopMoving(ag);
}

// Ends a crossing: puts the agent on the mesh near linkEnd, sets it walking and asks for the rest
// of its path. Does nothing when it is not on a link.
void AgentRec::completeOffMeshLink() {
  dtCrowdAgent* ag = crowdAgent();
  if (!ag || !onLink) return;
  if (crowdCrossing && ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
    crowdCrossing = false;  // it ends at the link's end by itself; walk on then
    onLink = false;
    return;
  }
  const float reach = std::max(2 * agent->radius(), 1.0f);
  const float ext[3] = {reach, agent->height(), reach};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(m_s.query->findNearestPoly(ptr(linkEnd), ext, &m_s.filter, &ref, nearest)) ||
      !ref)
    dtVcopy(nearest, ptr(linkEnd));
  // The corridor and the nearby walls still belong to the other side, so both are started afresh
  // at the landing point.
  ag->corridor.reset(ref, nearest);
  ag->boundary.reset();
  dtVcopy(ag->npos, nearest);
  stopMoving(*ag);
  // With no polygon near the link's end the agent stays invalid: isOnNavMesh is false and
  // setDestination refuses.
  ag->state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
  onLink = false;
  link = -1;
  // Uses the stored destination, which may have been set during the crossing.
  if (hasDestination && ref) m_s.crowd->requestMoveTarget(idx, destRef, ptr(dest));
  writeTransform(vec(nearest), Vec3(0), 0);
}

// --- the frame

void AgentRec::follow(dtCrowdAgent& ag, Vec3 p) {
  if (glm::distance(p, vec(ag.npos)) > kJumpDistance) {
    place(p);
    return;
  }
  ag.corridor.movePosition(ptr(p), m_s.query, &m_s.filter);
  // Copies the corridor's result, not p, because the move is held at the mesh's edges.
  dtVcopy(ag.npos, ag.corridor.getPos());
}

// Runs before the crowd's step: takes in outside moves of the transform, sets this step's top
// speed, and takes a link about to be reached.
void AgentRec::beforeUpdate(float dt) {
  if (!onLink && wrote && agent->updatePosition()) {
    const Vec3 p = agent->transform().position();
    // Anything beyond a tiny difference from what writeTransform last left was moved by someone
    // else.
    if (glm::distance(p, written) > 1e-4f) follow(*crowdAgent(), p);
  }
  // Fetched only now because follow may have placed the agent in another slot, or failed to place
  // it.
  dtCrowdAgent* ag = crowdAgent();
  if (!ag || onLink) return;

  // Stop short by stoppingDistance, braking so as to come to rest there.
  float speed = agent->isStopped() ? 0 : agent->speed();
  const float stop = agent->stoppingDistance();
  // The corners reach only a short way ahead; their sum is the true remaining distance only when
  // the last one is the path's end.
  if (stop > 0 && hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
      ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    float left = 0;
    Vec3 from = vec(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
      const Vec3 c = vec(&ag->cornerVerts[i * 3]);
      left += glm::distance(from, c);
      from = c;
    }
    const float room = std::max(0.0f, left - stop);
    // The speed from which the acceleration can stop within room: acceleration 8 with 4 left
    // allows 8, with 0.25 left allows 2. Inside the stopping distance it is 0.
    speed = std::min(speed, std::sqrt(2 * agent->acceleration() * room));
  }
  if (agent->isStopped()) {  // at once, not braking to a halt
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
  }
  if (speed != appliedSpeed) {
    // params gives the full speed, so it must be overwritten before it is applied.
    dtCrowdAgentParams p = params();
    p.maxSpeed = speed;
    m_s.crowd->updateAgentParameters(idx, &p);
    appliedSpeed = speed;
  }

  // Take links before the crowd would (it triggers within 2.25 radii of a link's start).
  if (m_s.links.empty() || ag->state != DT_CROWDAGENT_STATE_WALKING ||
      ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
      ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
    return;
  // The crowd's own range plus this step's travel and a little slack: radius 0.5, speed 3.5 and dt
  // 0.02 give 1.125 + 0.07 + 0.1 = 1.295.
  const float trigger = ag->params.radius * 2.25f + ag->params.maxSpeed * dt + 0.1f;
  const Vec3 at = vec(ag->npos);
  // A cheap distance test over the links, sparing most steps the corner search. The far end counts
  // only for links that work both ways.
  bool near = false;
  for (const LinkRec& l : m_s.links)
    near = near || dist2D(at, l.a) < trigger || (l.biDirectional && dist2D(at, l.b) < trigger);
  if (!near) return;
  constexpr int kCorners = 8;
  float verts[kCorners * 3];
  unsigned char flags[kCorners];
  dtPolyRef polys[kCorners];
  const int n = ag->corridor.findCorners(verts, flags, polys, kCorners, m_s.query, &m_s.filter);
  // findCorners cuts its list at the first off-mesh connection, so only the last corner can be
  // one, and its polygon is the connection itself.
  if (n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
      dist2D(at, vec(&verts[(n - 1) * 3])) < trigger)
    takeLink(*ag, polys[n - 1]);
}

// Runs after the crowd's step and carries its result to the transform, or moves the agent along
// its link. The agent must be placed, as the crowd agent is used unchecked.
void AgentRec::afterUpdate(float dt) {
  dtCrowdAgent& ag = *crowdAgent();
  if (!onLink && ag.state == DT_CROWDAGENT_STATE_OFFMESH) {
    // The crowd started a crossing before we took the link: follow its lead.
    const Vec3 end = vec(ag.corridor.getPos());
    // The corridor already stands at the far side, so the link end closest to it is where the
    // crossing leads, and the opposite end is its start.
    float best = 1e30f;
    for (std::size_t i = 0; i < m_s.links.size(); ++i) {
      const LinkRec& l = m_s.links[i];
      for (int side = 0; side < 2; ++side) {
        const float d = glm::distance(end, side ? l.b : l.a);
        if (d < best) {
          best = d;
          link = static_cast<int>(i);
          linkEnd = side ? l.b : l.a;
          linkStart = side ? l.a : l.b;
        }
      }
    }
    onLink = crowdCrossing = true;
    linkFrom = vec(ag.npos);
  }

  if (onLink) {
    if (crowdCrossing) {
      // Walking again means the crowd has finished its crossing. An automatic agent falls through
      // to the normal report below.
      if (ag.state == DT_CROWDAGENT_STATE_WALKING) {
        crowdCrossing = false;
        if (agent->autoTraverseOffMeshLink()) {
          onLink = false;
          link = -1;
        } else {
          // Hold at the end of its crossing until the owner completes the link.
          m_s.crowd->resetMoveTarget(idx);
          ag.state = DT_CROWDAGENT_STATE_INVALID;
          stopMoving(ag);
          return;
        }
      } else {
        if (agent->autoTraverseOffMeshLink()) writeTransform(vec(ag.npos), linkEnd - linkStart, dt);
        return;
      }
    } else if (agent->autoTraverseOffMeshLink()) {
      // Across at the agent's speed, straight from where it stood to the link's end.
      const Vec3 seg = linkEnd - linkFrom;
      const float len = glm::length(seg);
      linkDone += agent->speed() * dt;
      // A link 6 long at speed 3 and dt 0.5 gains 0.25 a step and ends on the fourth. One of no
      // length ends at once instead of dividing by zero.
      const float f = len > 0 ? std::min(1.0f, linkDone / len) : 1.0f;
      const Vec3 p = linkFrom + seg * f;
      dtVcopy(ag.npos, ptr(p));
      writeTransform(p, seg, dt);
      if (f >= 1) completeOffMeshLink();
      return;
    } else {
      return;  // the owner moves it across
    }
  }

  // Keeps the last settled answer, which pathStatus returns during a link or while a new path is
  // being searched.
  if (hasDestination) {
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID)
      lastStatus = ag.corridor.getLastPoly() == destRef ? NavMeshPathStatus::PathComplete
                                                        : NavMeshPathStatus::PathPartial;
    else if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED)
      lastStatus = NavMeshPathStatus::PathInvalid;
  }
  if (ag.state == DT_CROWDAGENT_STATE_WALKING) writeTransform(vec(ag.npos), vec(ag.vel), dt);
}

void AgentRec::writeTransform(Vec3 p, Vec3 facing, float dt) {
  Transform& t = agent->transform();
  if (agent->updatePosition()) t.setPosition(p);
  // Read back rather than copied from p: it then holds what the transform really reports, also
  // when updatePosition is off, and beforeUpdate compares against that.
  written = t.position();
  wrote = true;
  const Vec3 flat(facing.x, 0, facing.z);
  // Height is dropped so slopes do not tilt the agent, and a speed of 0.1 or less keeps the
  // heading instead of turning to a jittering direction.
  if (agent->updateRotation() && dt > 0 && glm::length(flat) > 0.1f)
    t.setRotation(
        math::rotateTowards(t.rotation(), math::lookRotation(flat), agent->angularSpeed() * dt));
}

}  // namespace zf
