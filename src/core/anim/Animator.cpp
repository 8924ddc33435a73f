/*
 * Binds a controller's parameters and layers to this object and turns them into a pose, a body
 * velocity and events. Nearly every call goes through ensure(), which sets that state up on first
 * use and again when the controller changes. In a frame, advance() moves the layers, writes the
 * blended bones and stores the velocity, and fireEvents() later sends the events it collected. The
 * velocity also drives the physics steps that follow until the next advance.
 */
#include "core/anim/Animator.h"

#include <algorithm>

#include <glm/glm.hpp>

#include <nlohmann/json.hpp>

#include "core/anim/AnimationSystem.h"
#include "core/log/Log.h"
#include "core/math/Math.h"
#include "core/object/World.h"
#include "core/physics/Rigidbody.h"

namespace zf {

ZF_REGISTER(Animator) {
  r.field("controller", &Animator::controller)
      .field("applyRootMotion", &Animator::applyRootMotion)
      .field("speed", &Animator::speed)
      .field("bonePaths", &Animator::bonePaths)
      .method("setTrigger",
              static_cast<void (Animator::*)(const std::string&)>(&Animator::setTrigger))
      .method("resetTrigger",
              static_cast<void (Animator::*)(const std::string&)>(&Animator::resetTrigger))
      .method("velocity", &Animator::velocity)
      .method("rebind", &Animator::rebind);
}

// --- set-up

void Animator::onCreate() {
  if (auto* system = world().backends().animation) system->add(*this);
}

void Animator::onDestroy() {
  if (m_system) m_system->remove(*this);
}

// Compares the controller with the one last bound and rebuilds on a difference, so a change of
// controller loses every parameter value and layer state. It is const, and the bound state
// mutable, because plain getters may be the first to need it.
bool Animator::ensure() const {
  const AnimatorController* c = controller.get();
  if (c == m_bound) return c != nullptr;
  // Stored before the null test, so a removed controller clears the state once and later calls
  // return false at once.
  m_bound = c;
  m_parameters.clear();
  m_layers.clear();
  if (!c) return false;
  // Values are stored in the controller's own order: the index that parameterIndex() gives is used
  // on both lists. A Trigger has no default to copy here.
  for (const AnimatorParameter& p : c->parameters) {
    ParameterValue v;
    if (p.type == ParameterType::Float) v.value = p.defaultFloat;
    if (p.type == ParameterType::Int) v.value = p.defaultInt;
    if (p.type == ParameterType::Bool) v.value = p.defaultBool ? 1 : 0;
    m_parameters.push_back(v);
  }
  m_layers.resize(c->layers.size());
  for (std::size_t i = 0; i < c->layers.size(); ++i)
    m_layers[i].reset(c->layers[i]);
  return true;
}

// Dereferences m_bound, so ensure() must have answered true first. Callers that got a layer from
// layer() have that already.
LayerPlayer::Context Animator::context() const {
  return {*m_bound, m_parameters, speed};
}

void Animator::rebind() {
  m_skeleton.bind(transform(), bonePaths);
}

void Animator::warnOnce(const std::string& text) const {
  warnOnce(nameHash(text), text);
}

void Animator::warnOnce(int key, const std::string& text) const {
  // Parameter ids and text hashes share this list. It is not emptied when another controller is
  // bound, so a key that has warned once stays silent for that one too.
  if (std::find(m_warned.begin(), m_warned.end(), key) != m_warned.end()) return;
  m_warned.push_back(key);
  Log::warning("Animator on " + object().name + ": " + text);
}

// --- parameters

int Animator::named(const std::string& name) const {
  const int id = stringToHash(name);
  // Warning here first gives a message with the readable name. The lookup by id that follows fails
  // under the same key and adds nothing. Without a controller this stays quiet and parameter()
  // reports it.
  if (ensure() && m_bound->parameterIndex(id) < 0)
    warnOnce(id, "controller \"" + m_bound->name + "\" has no parameter \"" + name + "\"");
  return id;
}

bool Animator::hasParameter(int id) const {
  return ensure() && m_bound->parameterIndex(id) >= 0;
}

int Animator::parameter(int id, ParameterType type, bool orTrigger) const {
  if (!ensure()) {
    warnOnce("no controller");
    return -1;
  }
  const int i = m_bound->parameterIndex(id);
  if (i < 0) {
    warnOnce(id,
             "controller \"" + m_bound->name + "\" has no parameter with id " + std::to_string(id));
    return -1;
  }
  const AnimatorParameter& p = m_bound->parameters[static_cast<std::size_t>(i)];
  // orTrigger lets getBool() read a trigger; setBool() does not pass it, so it is refused on one.
  if (p.type != type && !(orTrigger && p.type == ParameterType::Trigger)) {
    warnOnce(id, "parameter \"" + p.name + "\" is " + parameterTypeName(p.type) + ", not " +
                     parameterTypeName(type));
    return -1;
  }
  return i;
}

void Animator::setFloat(int id, float value) {
  const int i = parameter(id, ParameterType::Float);
  if (i < 0) return;
  // A plain set stops any damped approach in progress.
  m_parameters[static_cast<std::size_t>(i)] = {value, 0};
}

void Animator::setFloat(int id, float value, float dampTime, float deltaTime) {
  const int i = parameter(id, ParameterType::Float);
  if (i < 0) return;
  ParameterValue& p = m_parameters[static_cast<std::size_t>(i)];
  // The approach keeps its speed in the parameter between calls, so it is meant to be called
  // repeatedly with the time passed since the last call.
  p.value = math::smoothDamp(static_cast<float>(p.value), value, p.velocity, dampTime, deltaTime);
}

float Animator::getFloat(int id) const {
  const int i = parameter(id, ParameterType::Float);
  return i < 0 ? 0.0f : static_cast<float>(m_parameters[static_cast<std::size_t>(i)].value);
}

void Animator::setInteger(int id, int value) {
  const int i = parameter(id, ParameterType::Int);
  if (i >= 0) m_parameters[static_cast<std::size_t>(i)].value = value;
}

int Animator::getInteger(int id) const {
  const int i = parameter(id, ParameterType::Int);
  return i < 0 ? 0 : static_cast<int>(m_parameters[static_cast<std::size_t>(i)].value);
}

void Animator::setBool(int id, bool value) {
  const int i = parameter(id, ParameterType::Bool);
  if (i >= 0) m_parameters[static_cast<std::size_t>(i)].value = value ? 1 : 0;
}

bool Animator::getBool(int id) const {
  const int i = parameter(id, ParameterType::Bool, true);
  return i >= 0 && m_parameters[static_cast<std::size_t>(i)].value != 0;
}

void Animator::setTrigger(int id) {
  const int i = parameter(id, ParameterType::Trigger);
  if (i >= 0) m_parameters[static_cast<std::size_t>(i)].value = 1;
}

void Animator::resetTrigger(int id) {
  const int i = parameter(id, ParameterType::Trigger);
  if (i >= 0) m_parameters[static_cast<std::size_t>(i)].value = 0;
}

void Animator::setFloat(const std::string& name, float value) {
  setFloat(named(name), value);
}
void Animator::setFloat(const std::string& name, float value, float dampTime, float deltaTime) {
  setFloat(named(name), value, dampTime, deltaTime);
}
float Animator::getFloat(const std::string& name) const {
  return getFloat(named(name));
}
void Animator::setInteger(const std::string& name, int value) {
  setInteger(named(name), value);
}
int Animator::getInteger(const std::string& name) const {
  return getInteger(named(name));
}
void Animator::setBool(const std::string& name, bool value) {
  setBool(named(name), value);
}
bool Animator::getBool(const std::string& name) const {
  return getBool(named(name));
}
void Animator::setTrigger(const std::string& name) {
  setTrigger(named(name));
}
void Animator::resetTrigger(const std::string& name) {
  resetTrigger(named(name));
}

// --- layers and states

int Animator::layerCount() const {
  return ensure() ? static_cast<int>(m_layers.size()) : 0;
}

int Animator::getLayerIndex(const std::string& name) const {
  if (!ensure()) return -1;
  for (std::size_t i = 0; i < m_bound->layers.size(); ++i)
    if (m_bound->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

LayerPlayer* Animator::layer(int i) {
  // The const overload does the lookup and the warning; the cast only restores the access this
  // non-const object already had.
  return const_cast<LayerPlayer*>(static_cast<const Animator*>(this)->layer(i));
}

// The pointer goes into m_layers, so it must not be kept across a change of controller, which
// rebuilds that list.
const LayerPlayer* Animator::layer(int i) const {
  if (ensure() && i >= 0 && i < static_cast<int>(m_layers.size()))
    return &m_layers[static_cast<std::size_t>(i)];
  warnOnce("no layer " + std::to_string(i));
  return nullptr;
}

void Animator::setLayerWeight(int i, float weight) {
  if (LayerPlayer* l = layer(i)) l->weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::getLayerWeight(int i) const {
  const LayerPlayer* l = layer(i);
  return l ? l->weight : 0.0f;
}

AnimatorStateInfo Animator::getCurrentStateInfo(int i) const {
  const LayerPlayer* l = layer(i);
  return l ? l->currentInfo(context(), i) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::getNextStateInfo(int i) const {
  const LayerPlayer* l = layer(i);
  return l ? l->nextInfo(context(), i) : AnimatorStateInfo{};
}

bool Animator::isInTransition(int i) const {
  const LayerPlayer* l = layer(i);
  return l && l->inTransition();
}

void Animator::request(const std::string& state, int layerIndex, bool fade, float duration,
                       float time) {
  if (!ensure()) {
    warnOnce("no controller");
    return;
  }
  const int hash = nameHash(state);
  int found = -1, at = -1;
  if (layerIndex < 0) {
    // The search ends at the first layer that has the state: if layers 1 and 2 both have it, found
    // is set in layer 1 and the loop stops.
    for (int l = 0; l < static_cast<int>(m_layers.size()) && found < 0; ++l)
      if ((found = m_bound->stateIndex(l, hash)) >= 0) at = l;
  } else if (layer(layerIndex)) {
    // An index out of range leaves found at -1, so asking for layer 5 of 2 warns about the layer
    // and then about the state.
    found = m_bound->stateIndex(layerIndex, hash);
    at = layerIndex;
  }
  if (found < 0) {
    warnOnce("no state \"" + state + "\"" +
             (layerIndex >= 0 ? " in layer " + std::to_string(layerIndex) : ""));
    return;
  }
  LayerPlayer& l = m_layers[static_cast<std::size_t>(at)];
  if (fade)
    l.crossFade(found, duration, time);
  else
    l.play(found, time);
}

void Animator::crossFade(const std::string& state, float normalizedDuration, int layerIndex,
                         float normalizedTime) {
  request(state, layerIndex, true, normalizedDuration, normalizedTime);
}

void Animator::play(const std::string& state, int layerIndex, float normalizedTime) {
  request(state, layerIndex, false, 0, normalizedTime);
}

// --- bones

Transform* Animator::getBoneTransform(HumanBodyBones bone) {
  if (!m_skeleton.valid()) rebind();
  return m_skeleton.bone(bone);
}

// --- the frame

void Animator::advance(float dt) {
  // Cleared before the controller is checked, so an animator that lost its controller reports no
  // motion and fires no old events.
  m_deltaPosition = m_velocity = Vec3(0);
  m_fired.clear();
  if (!ensure()) return;
  if (!m_skeleton.valid()) rebind();
  const LayerPlayer::Context c = context();
  // All layers move on before any is sampled, so the pose and velocity below come from states that
  // are all at this frame's time.
  for (std::size_t i = 0; i < m_layers.size(); ++i)
    m_layers[i].advance(c, static_cast<int>(i), dt, m_fired);

  Vec3 local(0);
  Pose pose, layerPose;
  const bool posed = m_skeleton.hasBones();
  // The layers are laid over the rest pose in order, so later ones cover earlier ones by their
  // weight.
  if (posed) m_skeleton.restPose(pose);
  for (std::size_t i = 0; i < m_layers.size(); ++i) {
    const float w = m_layers[i].weight;
    if ((w <= 0 && i > 0) || m_layers[i].still(c, static_cast<int>(i))) continue;
    // Sampled even when there are no bones to pose, because the base layer's velocity is still
    // needed for root motion.
    const Vec3 v = m_layers[i].sample(c, static_cast<int>(i), layerPose);
    if (i == 0) local = v * w;
    if (posed) pose.overlay(layerPose, w);
  }
  if (posed) m_skeleton.write(pose);

  // Turns the velocity from the body's axes to world axes. A base motion of 2 units a second at
  // weight 0.5 gives 1; at speed 1.5 that is 1.5, and a frame of 0.02 seconds moves the body 0.03.
  m_velocity = transform().rotation() * (local * speed);
  m_deltaPosition = m_velocity * dt;
  if (applyRootMotion && dt > 0) moveBody();
}

// Moves the object by one frame's delta unless a dynamic body carries it; adding the delta there
// too would count the motion twice.
void Animator::moveBody() {
  Rigidbody* rb = getComponent<Rigidbody>();
  if (!rb || !rb->inSimulation()) {
    transform().setPosition(transform().position() + m_deltaPosition);
  } else if (rb->isKinematic()) {
    rb->movePosition(rb->position() + m_deltaPosition);
  }
  // A dynamic body takes the velocity at each physics step (onFixedUpdate).
}

// Uses the velocity rather than the frame's delta, since physics steps and frames need not match:
// with two steps in a frame, the delta would be applied twice.
void Animator::onFixedUpdate() {
  if (!applyRootMotion) return;
  Rigidbody* rb = getComponent<Rigidbody>();
  if (!rb || !rb->inSimulation() || rb->isKinematic()) return;
  // The simulation carries the body, so walls and other bodies stop it; a falling body keeps its
  // fall, and forces added for this step act on top of the motion.
  Vec3 v = m_velocity;
  // A motion of (1, 0, 0) on a body falling at 3 becomes (1, -3, 0).
  if (rb->useGravity()) v.y = rb->velocity().y;
  rb->setVelocity(v);
}

void Animator::fireEvents() {
  if (m_fired.empty()) return;
  // Handlers may change the controller or destroy this object: keep what the events point into.
  const auto keep = controller.ptr;
  std::vector<FiredEvent> fired;
  // Taken out of the member, so a handler that causes another advance cannot change the list being
  // walked.
  fired.swap(m_fired);
  const Ref<Animator> self(this);
  for (const FiredEvent& f : fired) {
    // Tested before each event, as the one before may have destroyed the animator. self comes
    // first because object() may be asked only while the animator exists.
    if (!self || object().destroyed()) return;
    // An answer of 0 means nothing took the message. The warning's key is its whole text, so each
    // pair of operation and state is reported once.
    if (object().sendMessage(f.event->function, Value(f.event->intParameter)) == 0)
      warnOnce("no operation \"" + f.event->function + "\" for the event of state \"" +
               f.state->name + "\"");
  }
}

}  // namespace zf
