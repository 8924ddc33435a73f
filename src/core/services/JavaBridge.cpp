/*
 * Finds the current world's bridge, or falls back to a shared one that always fails.
 */
#include "core/services/JavaBridge.h"

#include "core/object/World.h"

namespace zf {

JavaBridge& JavaBridge::current() {
  if (World::exists())
    if (auto* bridge = World::current().findSystem<JavaBridge>()) return *bridge;
  static NoJavaBridge none;
  return none;
}

}  // namespace zf
