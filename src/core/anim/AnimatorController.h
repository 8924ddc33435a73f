#pragma once
// An animator controller: the parameters, layers, states and transitions an Animator runs, and
// the motions its states play. Read from content/animators/NAME.json (core/anim/ControllerFile.h
// describes the file) and shared by every Animator that names it; never changed after loading.
#include <memory>
#include <string>
#include <vector>

#include "core/anim/Motion.h"
#include "core/math/Curve.h"

namespace zf {

enum class ParameterType { Float, Int, Bool, Trigger };
const char* parameterTypeName(ParameterType type);  // "float", "int", "bool", "trigger"

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// One test of a transition on a parameter's current value.
struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = 0;  // index into the controller's parameters
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int to = 0;                                 // state index in the layer
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 0;  // normalised time of the source state
  float duration = 0;  // seconds of blending
};

// What a state plays: one motion, or a blend of children by a float parameter's value.
struct MotionNode {
  int motion = -1;                // index into the controller's motions, or -1
  int parameter = -1;             // for a blend
  std::vector<float> thresholds;  // increasing, one per child
  std::vector<MotionNode> children;
  bool empty() const { return motion < 0 && children.empty(); }
};

struct AnimationEvent {
  float time = 0;  // normalised, in [0, 1]
  std::string function;
  int intParameter = 0;
};

struct ParameterCurve {
  int parameter = 0;  // a float parameter
  Curve curve;        // over normalised time
};

struct AnimatorState {
  std::string name, tag;
  int nameHash = 0, fullPathHash = 0, tagHash = 0;
  float length = 0;  // seconds; 0 takes the length of what it plays
  float speed = 1;
  bool loop = true;
  MotionNode motion;
  std::vector<ParameterCurve> curves;
  std::vector<AnimationEvent> events;           // by time
  std::vector<AnimatorTransition> transitions;  // tried in order
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  bool ikPass = false;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;  // tried before the current state's own
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  std::vector<Motion> motions;

  // Index of the parameter with this hash, or -1.
  int parameterIndex(int hash) const;
  // Index of the state in the layer by its name or its "Layer.State" path, or -1.
  int stateIndex(int layer, int nameOrPathHash) const;
  bool anyIKPass() const;
};

}  // namespace zf
