/*
 * Keeps the enabled lights in one list shared by all worlds; sun() takes the front entry for the
 * given world.
 */
#include "core/render/Light.h"

#include "core/render/EnabledList.h"

namespace zf {

namespace {
EnabledList<Light>& lights() {
  // Built on first use, so static initialisation order doesn't matter.
  static EnabledList<Light> list;
  return list;
}
}  // namespace

Light* Light::sun(const World& world) {
  const auto all = lights().of(world);
  return all.empty() ? nullptr : all.front();
}

void Light::onEnable() {
  lights().add(this);
}
void Light::onDisable() {
  lights().remove(this);
}
Light::~Light() {
  lights().remove(this);
}

ZF_REGISTER(Light) {
  r.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows);
}

}  // namespace zf
