/*
 * Registers the health value for reflection under its member name.
 */
#include "player/PlayerHealthManager.h"

namespace zf {

ZF_REGISTER(PlayerHealthManager) {
  r.field("CurHealth", &PlayerHealthManager::CurHealth);
}

}  // namespace zf
