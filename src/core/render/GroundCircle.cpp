/*
 * Takes a circle's centre and radius from its object's transform, and keeps the enabled circles of
 * all worlds in one shared list that allEnabled filters by world.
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

namespace {
EnabledList<GroundCircle>& circles() {
  static EnabledList<GroundCircle> list;
  return list;
}
}  // namespace

Vec3 GroundCircle::centre() const {
  return transform().position();
}

float GroundCircle::radius() const {
  // The absolute value keeps a mirrored object's radius positive: a scale of -6 along x gives 3.
  return std::abs(transform().lossyScale().x) * 0.5f;
}

std::vector<GroundCircle*> GroundCircle::allEnabled(const World& world) {
  return circles().of(world);
}

void GroundCircle::onEnable() {
  circles().add(this);
}
void GroundCircle::onDisable() {
  circles().remove(this);
}
GroundCircle::~GroundCircle() {
  circles().remove(this);
}

}  // namespace zf
