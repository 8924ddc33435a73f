#pragma once
// The argument of an operation called by name (scene bindings, animation events, messages, the
// console): nothing, or one int, float, bool, string or object.
#include <string>
#include <variant>

namespace zf {

class SceneObject;

using Value = std::variant<std::monostate, int, float, bool, std::string, SceneObject*>;

enum class ArgKind { None, Int, Float, Bool, String, Object };

const char* argKindName(ArgKind kind);

}  // namespace zf
