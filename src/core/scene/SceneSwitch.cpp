/*
 * Hands the `scene` name to the world's scene manager, and does nothing in a world without one.
 */
#include "core/scene/SceneSwitch.h"

#include "core/object/World.h"
#include "core/scene/SceneManager.h"

namespace zf {

void SceneSwitch::Load() {
  if (SceneManager* m = world().backends().scenes) m->loadScene(scene);
}

ZF_REGISTER(SceneSwitch) {
  r.field("scene", &SceneSwitch::scene);
  r.method("Load", &SceneSwitch::Load);
}

}  // namespace zf
