/*
 * Keeps an agent's tuning values in its own members and passes movement and path questions on to a
 * state object obtained from the navigation server. That state is held from onEnable to onDisable;
 * without it, setDestination refuses and queries give neutral answers. The agent never deletes the
 * state, it only tells the server through removeAgent.
 */
#include "core/nav/NavMeshAgent.h"

#include "core/nav/NavServer.h"
#include "core/object/World.h"

namespace zf {

// Without a state the new value simply waits in its member.
void NavMeshAgent::changed() {
  if (m_state) m_state->paramsChanged();
}

void NavMeshAgent::setSpeed(float v) {
  m_speed = v < 0 ? 0 : v;
  changed();
}
void NavMeshAgent::setAcceleration(float v) {
  m_acceleration = v < 0 ? 0 : v;
  changed();
}
void NavMeshAgent::setAngularSpeed(float v) {
  m_angularSpeed = v < 0 ? 0 : v;
}
void NavMeshAgent::setStoppingDistance(float v) {
  m_stoppingDistance = v < 0 ? 0 : v;
  changed();
}
// Radius and height stay at or above 0.001, so neither reaches zero: setRadius(0) stores 0.001,
// while setSpeed(-2) stores 0.
void NavMeshAgent::setRadius(float v) {
  m_radius = v < 1e-3f ? 1e-3f : v;
  changed();
}
void NavMeshAgent::setHeight(float v) {
  m_height = v < 1e-3f ? 1e-3f : v;
  changed();
}
void NavMeshAgent::setIsStopped(bool stopped) {
  m_isStopped = stopped;
  changed();
}

bool NavMeshAgent::setDestination(Vec3 target) {
  return m_state && m_state->setDestination(target);
}
// Without a state the object's own position stands in, as if the agent had already arrived.
Vec3 NavMeshAgent::destination() const {
  return m_state ? m_state->destination() : transform().position();
}
void NavMeshAgent::resetPath() {
  if (m_state) m_state->resetPath();
}
bool NavMeshAgent::isOnNavMesh() const {
  return m_state && m_state->isOnNavMesh();
}
bool NavMeshAgent::isOnOffMeshLink() const {
  return m_state && m_state->isOnOffMeshLink();
}
OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
  return m_state ? m_state->currentOffMeshLinkData() : OffMeshLinkData{};
}
void NavMeshAgent::completeOffMeshLink() {
  if (m_state) m_state->completeOffMeshLink();
}
bool NavMeshAgent::hasPath() const {
  return m_state && m_state->hasPath();
}
bool NavMeshAgent::pathPending() const {
  return m_state && m_state->pathPending();
}
NavMeshPathStatus NavMeshAgent::pathStatus() const {
  return m_state ? m_state->pathStatus() : NavMeshPathStatus::PathInvalid;
}
// Cleared before the state is asked, so a reused vector keeps no corners of an earlier path.
void NavMeshAgent::pathCorners(std::vector<Vec3>& out) const {
  out.clear();
  if (m_state) m_state->pathCorners(out);
}
std::vector<Vec3> NavMeshAgent::pathCorners() const {
  std::vector<Vec3> out;
  pathCorners(out);
  return out;
}
// 0 also comes back without a state, so it does not prove arrival; check hasPath and pathPending
// as well.
float NavMeshAgent::remainingDistance() const {
  return m_state ? m_state->remainingDistance() : 0;
}
Vec3 NavMeshAgent::velocity() const {
  return m_state ? m_state->velocity() : Vec3(0);
}
Vec3 NavMeshAgent::desiredVelocity() const {
  return m_state ? m_state->desiredVelocity() : Vec3(0);
}
// Without a state the object still moves, to the exact position instead of the nearest mesh point,
// and the result is false.
bool NavMeshAgent::warp(Vec3 position) {
  if (!m_state) {
    transform().setPosition(position);
    return false;
  }
  return m_state->warp(position);
}

// The server pointer survives disabling, and the m_state test keeps an agent from being added
// twice. With no server both stay null and the next enable looks again.
void NavMeshAgent::onEnable() {
  if (!m_server) m_server = world().backends().navigation;
  if (m_server && !m_state) m_state = m_server->addAgent(*this);
}

// Does nothing once onDisable has cleared m_state, so the agent is not removed twice.
NavMeshAgent::~NavMeshAgent() {
  if (m_server && m_state) m_server->removeAgent(*this);
}

void NavMeshAgent::onDisable() {
  if (m_server && m_state) m_server->removeAgent(*this);
  m_state = nullptr;
}

// Bound to setters, not members, so values written by property name get the same lower limits.
ZF_REGISTER(NavMeshAgent) {
  r.property("speed", &NavMeshAgent::speed, &NavMeshAgent::setSpeed)
      .property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::setAcceleration)
      .property("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::setAngularSpeed)
      .property("stoppingDistance", &NavMeshAgent::stoppingDistance,
                &NavMeshAgent::setStoppingDistance)
      .property("radius", &NavMeshAgent::radius, &NavMeshAgent::setRadius)
      .property("height", &NavMeshAgent::height, &NavMeshAgent::setHeight)
      .property("updatePosition", &NavMeshAgent::updatePosition, &NavMeshAgent::setUpdatePosition)
      .property("updateRotation", &NavMeshAgent::updateRotation, &NavMeshAgent::setUpdateRotation)
      .property("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink,
                &NavMeshAgent::setAutoTraverseOffMeshLink)
      .property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::setIsStopped)
      .method("resetPath", &NavMeshAgent::resetPath)
      .method("completeOffMeshLink", &NavMeshAgent::completeOffMeshLink);
}

}  // namespace zf
