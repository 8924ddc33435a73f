/*
 * Activates the optional object first, then requests the scene whether or not it was set.
 */
#include "menus/StartupGame.h"

#include "core/engine/Engine.h"

namespace zf {

void StartupGame::onStart() {
  if (obj) obj->setActive(true);
  engine().scenes().loadScene(1);
}

ZF_REGISTER(StartupGame) {
  r.field("obj", &StartupGame::obj);
}

}  // namespace zf
