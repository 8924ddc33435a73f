/*
 * Looks the backend up among the current world's systems; null without a world.
 */
#include "core/services/WebBackend.h"

#include "core/object/World.h"

namespace zf {

WebBackend* WebBackend::current() {
  if (!World::exists()) return nullptr;
  return World::current().findSystem<WebBackend>();
}

}  // namespace zf
