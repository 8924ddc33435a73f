/*
 * Plays one animator layer: it moves state times forward, fires the events passed, drives curve
 * parameters, and blends poses and body velocity. Times count passes of a state (1.5 is halfway
 * through the second pass) and are wrapped or clamped only when a curve or motion is read.
 * Advancing changes the slots, the blend clock and the shared parameters; sampling then only reads
 * them, so it shows the result of the last advance. Blend trees are walked recursively, with the
 * same child position used for length, pose and velocity.
 */
#include "core/anim/LayerPlayer.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace zf {

namespace {

// A huge frame on a short looping state must not spin here: beyond this many passes in one
// advance the extra passes fire no events.
constexpr int kMaxPassesPerAdvance = 64;

// Where a blend node's parameter falls among its children: child i, and how far toward i + 1.
void blendPosition(const MotionNode& n, const std::vector<ParameterValue>& params, std::size_t& i,
                   float& f) {
  // With thresholds 0, 1, 3 and a value of 2, this gives i = 1 and f = (2 - 1) / (3 - 1) = 0.5.
  // Values at or beyond either end give the end child with f = 0, so f > 0 guarantees that child i
  // + 1 exists. Thresholds must be in ascending order.
  const float v = static_cast<float>(params[static_cast<std::size_t>(n.parameter)].value);
  const auto& th = n.thresholds;
  i = 0;
  f = 0;
  if (th.size() == 1 || !(v > th.front())) return;
  if (v >= th.back()) {
    i = th.size() - 1;
    return;
  }
  while (i + 2 < th.size() && v >= th[i + 1])
    ++i;
  f = (v - th[i]) / (th[i + 1] - th[i]);
}

// Blends the lengths of the two active children, so lengths 1 and 2 at f = 0.25 give 1.25 seconds.
// A node with neither motion nor children counts as one second, which gives its state's time a
// length to divide by.
float nodeLength(const AnimatorController& c, const MotionNode& n,
                 const std::vector<ParameterValue>& params) {
  if (n.motion >= 0) return c.motions[static_cast<std::size_t>(n.motion)].length;
  if (n.children.empty()) return 1.0f;
  std::size_t i;
  float f;
  blendPosition(n, params, i, f);
  const float a = nodeLength(c, n.children[i], params);
  return f > 0 ? a + (nodeLength(c, n.children[i + 1], params) - a) * f : a;
}

// Covers `out` with the node's pose and returns its body velocity. All children are sampled at the
// same normalised time, which keeps motions of different lengths in step.
Vec3 sampleNode(const AnimatorController& c, const MotionNode& n,
                const std::vector<ParameterValue>& params, float t, Pose& out) {
  if (n.motion >= 0) {
    const Motion& m = c.motions[static_cast<std::size_t>(n.motion)];
    m.sample(t, out);
    return m.velocity;
  }
  if (n.children.empty()) return Vec3(0);
  std::size_t i;
  float f;
  blendPosition(n, params, i, f);
  const Vec3 a = sampleNode(c, n.children[i], params, t, out);
  if (f <= 0) return a;
  // The second child needs a pose of its own, since sampling it into `out` would mix its tracks
  // with the first child's before the blend.
  Pose other;
  other.clear();
  const Vec3 b = sampleNode(c, n.children[i + 1], params, t, other);
  out.blend(other, f);
  return glm::mix(a, b, f);
}

// Normalised time within one pass: looping states wrap, the others hold their end.
float passTime(const AnimatorState& s, float time) {
  return s.loop ? time - std::floor(time) : std::clamp(time, 0.0f, 1.0f);
}

// Whether `mark` + n (n = 0, 1... for a looping state, n = 0 otherwise) lies in the advance from
// `from` to `to`; the start counts too when the state has not advanced before.
int passesOver(float mark, float from, float to, bool loop, bool fresh) {
  // Time that stands still or runs backward passes nothing, except that a fresh state still meets
  // a mark exactly at its start.
  if (!(to > from) && !(fresh && to == from)) return 0;
  // The start is excluded and the end included, so a mark on the border of two advances counts
  // once.
  auto inside = [&](float m) { return (fresh ? m >= from : m > from) && m <= to; };
  if (!loop) return inside(mark) ? 1 : 0;
  int count = 0;
  // Skips passes that ended before `from`. For mark 0.5 and an advance from 7.2 to 8.6, first is
  // 6: 6.5 is not inside, 7.5 and 8.5 count, and 9.5 ends the loop.
  const float first = std::max(0.0f, std::floor(from - mark));
  for (int n = 0; n < kMaxPassesPerAdvance; ++n) {
    const float m = mark + first + static_cast<float>(n);
    if (m > to) break;
    if (inside(m)) ++count;
  }
  return count;
}

}  // namespace

// A positive length on the state wins over its motion's; otherwise the length can change with the
// blend parameters from one advance to the next.
float stateLength(const AnimatorController& c, const AnimatorState& s,
                  const std::vector<ParameterValue>& parameters) {
  return s.length > 0 ? s.length : nodeLength(c, s.motion, parameters);
}

bool conditionHolds(const AnimatorCondition& cond, const std::vector<ParameterValue>& params) {
  const double v = params[static_cast<std::size_t>(cond.parameter)].value;
  const double t = cond.threshold;
  using Mode = AnimatorCondition::Mode;
  switch (cond.mode) {
    case Mode::If:
      return v != 0;
    case Mode::IfNot:
      return v == 0;
    case Mode::Greater:
      return v > t;
    case Mode::Less:
      return v < t;
    case Mode::Equals:
      return v == t;
    case Mode::NotEqual:
      return v != t;
  }
  return false;
}

// Also drops a running transition and any waiting request. m_nextSlot may stay stale because it is
// read only while m_next is set.
void LayerPlayer::reset(const AnimatorLayer& layer) {
  weight = layer.weight;
  m_current = Slot{layer.defaultState, 0, true};
  m_next = -1;
  m_blendElapsed = m_blendDuration = 0;
  m_request = Request{};
}

// A later request replaces one still waiting, so the last call before an advance wins.
void LayerPlayer::play(int state, float normalizedTime) {
  m_request = Request{state, false, 0, normalizedTime};
}

// The duration is a fraction of the current state's length, turned into seconds when the request
// is taken up. Zero or less switches at once, as play does.
void LayerPlayer::crossFade(int state, float normalizedDuration, float normalizedTime) {
  m_request = Request{state, true, std::max(0.0f, normalizedDuration), normalizedTime};
}

void LayerPlayer::advanceSlot(const Context& c, const AnimatorState& s, Slot& slot, float dt,
                              std::vector<FiredEvent>& fired) const {
  const float from = slot.time;
  const float length = stateLength(c.controller, s, c.parameters);
  // Seconds become passes here: dt 0.1 at animator speed 1 and state speed 2, over a length of
  // 0.5, adds 0.4. The time is left unwrapped so that passesOver can tell passes apart.
  slot.time += dt * c.speed * s.speed / length;
  // An event fires once for each pass that crosses it. The fired entries point into the
  // controller, which must outlive them.
  for (const AnimationEvent& e : s.events)
    for (int n = passesOver(e.time, from, slot.time, s.loop, slot.fresh); n > 0; --n)
      fired.push_back({&e, &s});
  slot.fresh = false;
}

void LayerPlayer::begin(const Context& c, const AnimatorTransition& t) {
  for (const AnimatorCondition& cond : t.conditions)
    if (c.controller.parameters[static_cast<std::size_t>(cond.parameter)].type ==
        ParameterType::Trigger)
      c.parameters[static_cast<std::size_t>(cond.parameter)].value = 0;
  // An instant switch leaves m_next unset, so a transition that does run has a positive duration
  // to divide by.
  if (t.duration <= 0) {
    m_current = Slot{t.to, 0, true};
    m_next = -1;
    return;
  }
  m_next = t.to;
  m_nextSlot = Slot{t.to, 0, true};
  m_blendElapsed = 0;
  m_blendDuration = t.duration;
}

bool LayerPlayer::tryTransitions(const Context& c, int layer, float prevTime) {
  const AnimatorLayer& L = c.controller.layers[static_cast<std::size_t>(layer)];
  auto holds = [&](const AnimatorTransition& t) {
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const AnimatorCondition& k) { return conditionHolds(k, c.parameters); });
  };
  for (const AnimatorTransition& t : L.anyState) {
    // Without the check on the current state, an any-state transition whose condition stays true
    // would restart its own target on every advance.
    if (t.to == m_current.state || !holds(t)) continue;
    begin(c, t);
    return true;
  }
  const AnimatorState& s = L.states[static_cast<std::size_t>(m_current.state)];
  for (const AnimatorTransition& t : s.transitions) {
    if (t.hasExitTime) {
      // In a looping state the exit time comes round in each pass: 0.9 is due in an advance from
      // 1.8 to 1.95, and the conditions must hold in that same advance. In other states it stays
      // due once reached, so the conditions may come true later.
      const bool due = s.loop ? passesOver(t.exitTime, prevTime, m_current.time, true, false) > 0
                              : m_current.time >= t.exitTime;
      if (!due) continue;
    }
    if (!holds(t)) continue;
    begin(c, t);
    return true;
  }
  return false;
}

void LayerPlayer::advance(const Context& c, int layer, float dt, std::vector<FiredEvent>& fired) {
  const AnimatorLayer& L = c.controller.layers[static_cast<std::size_t>(layer)];
  // Taken up before the times move, so the requested state already advances by this dt. It
  // replaces a running transition, and a fade then starts from m_current, not from the state that
  // was being blended in.
  if (m_request.state >= 0) {
    const Request r = m_request;
    m_request = Request{};
    const float length = stateLength(
        c.controller, L.states[static_cast<std::size_t>(m_current.state)], c.parameters);
    // A fade of 0.25 from a state 2 seconds long lasts 0.5 seconds.
    const float seconds = r.fade ? r.duration * length : 0.0f;
    if (seconds > 0) {
      m_next = r.state;
      m_nextSlot = Slot{r.state, r.time, true};
      m_blendElapsed = 0;
      m_blendDuration = seconds;
    } else {
      m_current = Slot{r.state, r.time, true};
      m_next = -1;
    }
  }

  // Kept from before the move, because the exit time test needs the whole span of this advance.
  const float prevTime = m_current.time;
  advanceSlot(c, L.states[static_cast<std::size_t>(m_current.state)], m_current, dt, fired);
  if (m_next >= 0) {
    advanceSlot(c, L.states[static_cast<std::size_t>(m_next)], m_nextSlot, dt, fired);
    // The blend clock runs in seconds and follows the animator's speed, but not the speed of
    // either state.
    m_blendElapsed += dt * c.speed;
  }

  // Curves: the next state's values take over as the blend proceeds.
  const AnimatorState& cur = L.states[static_cast<std::size_t>(m_current.state)];
  for (const ParameterCurve& pc : cur.curves)
    c.parameters[static_cast<std::size_t>(pc.parameter)].value =
        pc.curve.evaluate(passTime(cur, m_current.time));
  if (m_next >= 0) {
    const AnimatorState& nxt = L.states[static_cast<std::size_t>(m_next)];
    const float b = std::clamp(m_blendElapsed / m_blendDuration, 0.0f, 1.0f);
    for (const ParameterCurve& pc : nxt.curves) {
      const float v = pc.curve.evaluate(passTime(nxt, m_nextSlot.time));
      auto& p = c.parameters[static_cast<std::size_t>(pc.parameter)];
      const bool shared =
          std::any_of(cur.curves.begin(), cur.curves.end(),
                      [&](const ParameterCurve& o) { return o.parameter == pc.parameter; });
      // For a shared parameter p.value already holds the current state's curve value from the loop
      // above, so 0 and 1 at b = 0.25 give 0.25. A curve only the next state has applies in full
      // from the start.
      p.value = shared ? p.value + (v - p.value) * b : v;
    }
  }

  if (m_next >= 0) {
    if (m_blendElapsed >= m_blendDuration) {
      // The slot moves over with its time, so the new state carries on from where the blend
      // brought it. Its own transitions are first tried in the next advance.
      m_current = m_nextSlot;
      m_next = -1;
    }
    return;
  }
  tryTransitions(c, layer, prevTime);
}

Vec3 LayerPlayer::sample(const Context& c, int layer, Pose& out) const {
  const AnimatorLayer& L = c.controller.layers[static_cast<std::size_t>(layer)];
  const AnimatorState& cur = L.states[static_cast<std::size_t>(m_current.state)];
  out.clear();
  // Body velocity scales with the state's speed, as its time does; the animator's speed is not
  // applied here.
  Vec3 velocity =
      sampleNode(c.controller, cur.motion, c.parameters, passTime(cur, m_current.time), out) *
      cur.speed;
  if (m_next < 0) return velocity;
  const AnimatorState& nxt = L.states[static_cast<std::size_t>(m_next)];
  const float b = std::clamp(m_blendElapsed / m_blendDuration, 0.0f, 1.0f);
  Pose other;
  other.clear();
  const Vec3 v =
      sampleNode(c.controller, nxt.motion, c.parameters, passTime(nxt, m_nextSlot.time), other) *
      nxt.speed;
  out.blend(other, b);
  return glm::mix(velocity, v, b);
}

bool LayerPlayer::still(const Context& c, int layer) const {
  const auto& states = c.controller.layers[static_cast<std::size_t>(layer)].states;
  return states[static_cast<std::size_t>(m_current.state)].motion.empty() &&
         (m_next < 0 || states[static_cast<std::size_t>(m_next)].motion.empty());
}

AnimatorStateInfo LayerPlayer::info(const Context& c, int layer, const Slot& slot) const {
  const AnimatorState& s = c.controller.layers[static_cast<std::size_t>(layer)]
                               .states[static_cast<std::size_t>(slot.state)];
  AnimatorStateInfo i;
  i.fullPathHash = s.fullPathHash;
  i.shortNameHash = s.nameHash;
  i.tagHash = s.tagHash;
  // Given unwrapped, so 2.3 means the third pass of a looping state, 30 percent in.
  i.normalizedTime = slot.time;
  i.length = stateLength(c.controller, s, c.parameters);
  i.speed = s.speed;
  i.loop = s.loop;
  return i;
}

AnimatorStateInfo LayerPlayer::currentInfo(const Context& c, int layer) const {
  return info(c, layer, m_current);
}

// Outside a transition the result is a default AnimatorStateInfo.
AnimatorStateInfo LayerPlayer::nextInfo(const Context& c, int layer) const {
  return m_next >= 0 ? info(c, layer, m_nextSlot) : AnimatorStateInfo{};
}

}  // namespace zf
