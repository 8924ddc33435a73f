#pragma once
// One layer of a running Animator: the state it plays, the transition it may be blending
// through, and the requests (play, cross-fade) waiting for the next advance.
//
// Each advance moves the times of the current state (and of the next one during a transition),
// collects the events passed, writes the states' curves into their parameters and then, if no
// transition runs, tries the transitions from any state and then the current state's own, in
// file order; the first whose conditions hold (and whose exit time has come) starts and uses up
// the triggers it tested. A running transition is not interrupted, except by play or cross-fade.
#include <vector>

#include "core/anim/AnimatorController.h"
#include "core/anim/AnimatorStateInfo.h"
#include "core/anim/Pose.h"

namespace zf {

struct ParameterValue {
  double value = 0;    // floats, ints (exact), bools and triggers as 0 / 1
  float velocity = 0;  // of the damped approach
};

struct FiredEvent {
  const AnimationEvent* event;
  const AnimatorState* state;
};

class LayerPlayer {
 public:
  struct Context {
    const AnimatorController& controller;
    std::vector<ParameterValue>& parameters;
    float speed;  // the animator's
  };

  void reset(const AnimatorLayer& layer);

  // Requests, taken up by the next advance.
  void play(int state, float normalizedTime);
  void crossFade(int state, float normalizedDuration, float normalizedTime);

  void advance(const Context& c, int layer, float dt, std::vector<FiredEvent>& fired);
  // The layer's pose at its current times; returns the body velocity of what it plays.
  Vec3 sample(const Context& c, int layer, Pose& out) const;
  // Whether the states it plays now move no bone (sample would leave `out` uncovered).
  bool still(const Context& c, int layer) const;

  AnimatorStateInfo currentInfo(const Context& c, int layer) const;
  AnimatorStateInfo nextInfo(const Context& c, int layer) const;
  bool inTransition() const { return m_next >= 0; }
  int currentState() const { return m_current.state; }

  float weight = 1;

 private:
  struct Request {
    int state = -1;
    bool fade = false;
    float duration = 0, time = 0;
  };
  // One state being played: current, or next during a transition.
  struct Slot {
    int state = 0;
    float time = 0;
    bool fresh = true;  // not advanced yet: events at its start time are still ahead
  };

  void begin(const Context& c, const AnimatorTransition& t);
  void advanceSlot(const Context& c, const AnimatorState& s, Slot& slot, float dt,
                   std::vector<FiredEvent>& fired) const;
  bool tryTransitions(const Context& c, int layer, float prevTime);
  AnimatorStateInfo info(const Context& c, int layer, const Slot& slot) const;

  Slot m_current;
  Slot m_nextSlot;
  int m_next = -1;  // state index blended into, or -1
  float m_blendElapsed = 0, m_blendDuration = 0;
  Request m_request;
};

// The length in seconds of a state's pass, at the parameters' current values.
float stateLength(const AnimatorController& c, const AnimatorState& s,
                  const std::vector<ParameterValue>& parameters);
bool conditionHolds(const AnimatorCondition& cond, const std::vector<ParameterValue>& parameters);

}  // namespace zf
