/*
 * Turns a stored number into the name of the scene to load.
 */
#include "menus/homeSrc.h"

#include <string>

#include "core/engine/Engine.h"

namespace zf {

void homeSrc::开始游戏() {
  // Widened so that adding one to the largest int cannot overflow.
  const long long level = engine().prefs().getInt("Level");
  engine().scenes().loadScene(std::to_string(level + 1));
}

ZF_REGISTER(homeSrc) {
  r.method("开始游戏", &homeSrc::开始游戏);
}

}  // namespace zf
