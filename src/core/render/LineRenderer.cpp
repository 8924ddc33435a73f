/*
 * Registers the line's fields, keeps enabled lines in their world's EnabledList, and gives out a
 * line's points in world space.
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

// Returns a copy either way. Local points go through the transform as it stands at the call, so
// ask again after the object has moved.
std::vector<Vec3> LineRenderer::worldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  for (const Vec3& p : positions)
    out.push_back(transform().transformPoint(p));
  return out;
}

std::vector<LineRenderer*> LineRenderer::allEnabled(const World& world) {
  return EnabledList<LineRenderer>::in(world).items();
}

void LineRenderer::onEnable() {
  EnabledList<LineRenderer>::in(world()).add(this);
}

void LineRenderer::onDisable() {
  EnabledList<LineRenderer>::in(world()).remove(this);
}

LineRenderer::~LineRenderer() {
  EnabledList<LineRenderer>::in(world()).remove(this);
}

}  // namespace zf
