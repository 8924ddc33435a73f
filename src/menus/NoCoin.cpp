/*
 * Hide switches the whole object off, so each new showing schedules it again.
 */
#include "menus/NoCoin.h"

namespace zf {

void NoCoin::onEnable() {
  invoke(&NoCoin::Hide, 2);
}

void NoCoin::Hide() {
  object().setActive(false);
}

ZF_REGISTER(NoCoin) {
  r.method("Hide", &NoCoin::Hide);
}

}  // namespace zf
