/*
 * Registers the damage base, whose hit handler does nothing unless overridden.
 */
#include "core/kit/HealthManager.h"

namespace zf {

ZF_REGISTER(HealthManager) {}

void HealthManager::TakeDamage(Vec3, Vec3, float) {}

}  // namespace zf
