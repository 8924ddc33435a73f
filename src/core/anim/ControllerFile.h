#pragma once
// Reading animator controllers from their files, content/animators/NAME.json (asset kind
// "animators"). The file, all of it checked at load; a bad one is refused with one error that
// names the file and the place in it, and nothing of it is used:
//
//   {
//     "parameters": [{"name": "Speed", "type": "float"},          // float, int, bool, trigger
//                    {"name": "Grounded", "type": "bool", "default": true}],
//     "motions": {                                               // keyframed bone poses
//       "Walk": {"length": 1.0,                                  // seconds of one pass
//                "velocity": [0, 0, 1.8],                        // body's own axes, units/s
//                "rotations": {"LeftUpperLeg": [[0, -25, 0, 0], [0.5, 20, 0, 0], [1, -25, 0, 0]]},
//                "offsets": {"Hips": [[0, 0, -0.03, 0], [1, 0, -0.03, 0]]}}},
//     "layers": [{
//       "name": "Base", "weight": 1, "ikPass": false, "default": "Locomotion",
//       "anyState": [{"to": "Die", "when": ["Die"], "blend": 0.2}],
//       "states": [{
//         "name": "Locomotion", "tag": "", "speed": 1, "loop": true,
//         "length": 1.2,                                         // optional: else the motion's
//         "motion": "Idle",                                      // or "blend": see below
//         "blend": {"parameter": "Speed", "motions": [{"threshold": 0, "motion": "Idle"},
//                                                      {"threshold": 1, "blend": {...}}]},
//         "curves": {"pos": [[0, 0], [0.9, 1]]},                 // [t, v] or [t, v, in, out]
//         "events": [{"time": 0.5, "function": "addHealth", "int": 0}],
//         "transitions": [{"to": "Jump", "when": ["Jump", "Speed > 0.1"],
//                          "exitTime": 0.9, "blend": 0.1}]}]}]
//   }
//
// Rotation keys are [normalised time, Euler x, y, z] of the bone's local rotation in degrees;
// offset keys are [time, x, y, z] added to the bone's rest position. Conditions: "Name" (a bool
// is true, or a trigger is set), "!Name" (a bool is false), "Name > v" and "Name < v" (float or
// int), "Name == v" and "Name != v" (int). A transition without conditions needs an exit time;
// times and thresholds are numbers, blends in seconds.
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/anim/AnimatorController.h"

namespace zf {

struct ControllerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws ControllerError "PLACE: FIELD: what" ("layers[0] \"Base\" / states[1]: name: missing");
// the asset library puts the file before it.
std::shared_ptr<AnimatorController> readController(const nlohmann::json& description,
                                                   const std::string& name);

}  // namespace zf
