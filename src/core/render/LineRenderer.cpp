/*
 * Holds the enabled line renderers in one shared list and hands out their points in world space.
 */
#include "core/render/LineRenderer.h"

#include "core/render/EnabledList.h"

namespace zf {

ZF_REGISTER(LineRenderer) {
  r.field("positions", &LineRenderer::positions)
      .field("width", &LineRenderer::width)
      .field("color", &LineRenderer::color)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("material", &LineRenderer::material);
}

namespace {
EnabledList<LineRenderer>& lines() {
  static EnabledList<LineRenderer> list;
  return list;
}
}  // namespace

std::vector<Vec3> LineRenderer::worldPositions() const {
  // World-space points are returned as a copy, whatever the object's transform.
  if (useWorldSpace) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  // Converted anew on each call, so the result follows the object's current placement.
  for (const Vec3& p : positions)
    out.push_back(transform().transformPoint(p));
  return out;
}

std::vector<LineRenderer*> LineRenderer::allEnabled(const World& world) {
  return lines().of(world);
}

void LineRenderer::onEnable() {
  lines().add(this);
}

void LineRenderer::onDisable() {
  lines().remove(this);
}

LineRenderer::~LineRenderer() {
  lines().remove(this);
}

}  // namespace zf
