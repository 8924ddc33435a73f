#pragma once
// The enemies the auto-aim looks at. Enemies sit above the player's libraries (they hurt its
// health), so the enemy component is reached by its class name, "AIController", and its health
// and head by their field names, "HEALTH" and "head", as the scene files name them.
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

struct AimTarget {
  Component* enemy = nullptr;
  float health = 0;           // alive while >= 0
  Transform* head = nullptr;  // null when the enemy has none
};

// Every enemy component on `group` and its active descendants, in hierarchy order; none when no
// enemy class is registered.
std::vector<AimTarget> aimTargetsUnder(const SceneObject& group);

}  // namespace zf
