#pragma once
// Where a shot lands: a clone of the blood template (a body was hit) or of the sparks template
// (anything else) at the hit point, in the template's own rotation, under the sparks template's
// parent, the scene's holder of effects. Either template may be missing; then nothing is placed.
#include "core/math/Types.h"
#include "core/object/Ref.h"

namespace zf {

class SceneObject;

void placeImpact(const Ref<SceneObject>& sparks, const Ref<SceneObject>& blood, Vec3 at,
                 bool onBody);

}  // namespace zf
