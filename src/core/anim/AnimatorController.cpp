/*
 * Answers lookups on a loaded controller by scanning its lists for a name hash, and names
 * parameter types for messages.
 */
#include "core/anim/AnimatorController.h"

#include <algorithm>

namespace zf {

const char* parameterTypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "";
}

int AnimatorController::parameterIndex(int hash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// A layer out of range, -1 included, gives -1 just as an unknown state does, so callers need one
// test. When several states match, the first in the list wins.
int AnimatorController::stateIndex(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::anyIKPass() const {
  return std::any_of(layers.begin(), layers.end(), [](const AnimatorLayer& l) { return l.ikPass; });
}

}  // namespace zf
