/*
 * Keeps enabled lights in their world's EnabledList and takes its front as the sun. Disabling that
 * light passes the role to the next; enabling it again puts it last.
 */
#include "core/render/Light.h"

#include "core/render/EnabledList.h"

namespace zf {

Light* Light::sun(const World& world) {
  const auto all = EnabledList<Light>::in(world).items();
  return all.empty() ? nullptr : all.front();
}

void Light::onEnable() {
  EnabledList<Light>::in(world()).add(this);
}
void Light::onDisable() {
  EnabledList<Light>::in(world()).remove(this);
}
Light::~Light() {
  EnabledList<Light>::in(world()).remove(this);
}

ZF_REGISTER(Light) {
  r.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows);
}

}  // namespace zf
