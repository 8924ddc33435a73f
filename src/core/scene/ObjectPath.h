#pragma once
// Paths of scene objects as the console, error lines and reference fields write them:
// "/Root/Child/Leaf".
#include <string>

namespace zf {

class SceneObject;

std::string pathOf(const SceneObject& object);

}  // namespace zf
