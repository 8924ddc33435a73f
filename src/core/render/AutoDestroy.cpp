/*
 * Starts one delayed call when first enabled and destroys the object when it fires; enabling again
 * never restarts the count.
 */
#include "core/render/AutoDestroy.h"

#include "core/object/World.h"

namespace zf {

ZF_REGISTER(AutoDestroy) {
  r.field("lifetime", &AutoDestroy::lifetime);
}

void AutoDestroy::onEnable() {
  if (m_counting) return;
  m_counting = true;
  invoke(&AutoDestroy::expire, lifetime);
}

void AutoDestroy::expire() {
  world().destroy(object());
}

}  // namespace zf
