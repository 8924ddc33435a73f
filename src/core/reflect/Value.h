#pragma once
// An argument of an operation called by name (scene bindings, animation events, messages, the
// console): nothing, or one int, float, bool, string, object or point.
#include <string>
#include <variant>

#include "core/math/Types.h"

namespace zf {

class SceneObject;

using Value = std::variant<std::monostate, int, float, bool, std::string, SceneObject*, Vec3>;

enum class ArgKind { None, Int, Float, Bool, String, Object, Point };

const char* argKindName(ArgKind kind);

}  // namespace zf
