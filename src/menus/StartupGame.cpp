#include "menus/StartupGame.h"

#include "core/scene/SceneManager.h"

namespace zf {

void StartupGame::onStart() {
  if (obj) obj->setActive(true);
  SceneManagement::loadScene(1);
}

ZF_REGISTER(StartupGame) {
  r.field("obj", &StartupGame::obj);
}

}  // namespace zf
