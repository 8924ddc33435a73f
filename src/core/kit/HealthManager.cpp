/*
 * Registers the component without fields and supplies neutral defaults for its hit calls.
 */
#include "core/kit/HealthManager.h"

namespace zf {

ZF_REGISTER(HealthManager) {}

void HealthManager::TakeDamage(Vec3, Vec3, float) {}

bool HealthManager::isHead(Vec3) const {
  return false;
}

}  // namespace zf
