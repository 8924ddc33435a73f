/*
 * Registers the circle's fields and keeps each component in its world's EnabledList from onEnable
 * until onDisable or destruction; allEnabled returns a copy of that list.
 */
#include "core/render/GroundCircle.h"

#include <cmath>

#include "core/render/EnabledList.h"

namespace zf {

ZF_REGISTER(GroundCircle) {
  r.field("ringColor", &GroundCircle::ringColor)
      .field("ringWidth", &GroundCircle::ringWidth)
      .field("outsideTint", &GroundCircle::outsideTint);
}

Vec3 GroundCircle::centre() const {
  return transform().position();
}

float GroundCircle::radius() const {
  // The sign is dropped so a mirrored object keeps a positive radius: a scale of -6 gives 3, as 6
  // does.
  return std::abs(transform().lossyScale().x) * 0.5f;
}

std::vector<GroundCircle*> GroundCircle::allEnabled(const World& world) {
  return EnabledList<GroundCircle>::in(world).items();
}

void GroundCircle::onEnable() {
  EnabledList<GroundCircle>::in(world()).add(this);
}
void GroundCircle::onDisable() {
  EnabledList<GroundCircle>::in(world()).remove(this);
}
GroundCircle::~GroundCircle() {
  EnabledList<GroundCircle>::in(world()).remove(this);
}

}  // namespace zf
