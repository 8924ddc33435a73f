/*
 * Clones one of two scene templates at a hit point and switches the copy on.
 */
#include "core/kit/ShotImpact.h"

#include "core/object/SceneObject.h"
#include "core/object/Transform.h"
#include "core/scene/Instantiate.h"

namespace zf {

void placeImpact(const Ref<SceneObject>& sparks, const Ref<SceneObject>& blood, Vec3 at,
                 bool onBody) {
  const Ref<SceneObject>& effect = onBody ? blood : sparks;
  if (!effect) return;
  // Blood clones go under the sparks' parent too; without sparks the parent passed is null.
  SceneObject& clone = instantiate(*effect, at, effect->transform().rotation(),
                                   sparks ? sparks->transform().parent() : nullptr);
  clone.setActive(true);
}

}  // namespace zf
