#include "menus/homeSrc.h"

#include <string>

#include "core/scene/SceneManager.h"
#include "core/services/PreferenceStore.h"

namespace zf {

void homeSrc::开始游戏() {
  SceneManagement::loadScene(std::to_string(static_cast<long long>(prefs().getInt("Level")) + 1));
}

ZF_REGISTER(homeSrc) {
  r.method("开始游戏", &homeSrc::开始游戏);
}

}  // namespace zf
