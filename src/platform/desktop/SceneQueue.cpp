/*
 * Turns a frame's renderers into three draw lists. Each renderer with a mesh gets a bounding
 * sphere in the world, which is tested against the light's view before the camera's, so something
 * out of sight can still cast a shadow. The opaque and transparent lists are sorted at the end,
 * while casters keep the order of the input. Items share ownership of the mesh but only point at
 * the material, so materials must outlive the queue.
 */
#include "platform/desktop/SceneQueue.h"

#include <algorithm>
#include <cmath>

#include "core/render/MeshRenderer.h"

namespace zf {

Frustum::Frustum(const Mat4& m) {
  // Rows of the matrix combined (Gribb and Hartmann): w +- x, w +- y, w +- z.
  const Vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                       {m[0][1], m[1][1], m[2][1], m[3][1]},
                       {m[0][2], m[1][2], m[2][2], m[3][2]},
                       {m[0][3], m[1][3], m[2][3], m[3][3]}};
  for (int i = 0; i < 3; ++i) {
    planes[2 * i] = row[3] + row[i];
    planes[2 * i + 1] = row[3] - row[i];
  }
  // Unit normals make the plane equation give a distance in world units, which touches() compares
  // with a radius: (2, 0, 0, 4) becomes (1, 0, 0, 2).
  for (Vec4& p : planes) {
    const float n = glm::length(Vec3(p));
    if (n > 0) p /= n;
  }
}

// Errs toward keeping: a sphere outside near a corner may cross no single plane wholly and still
// pass.
bool Frustum::touches(Vec3 centre, float radius) const {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

SceneQueue buildSceneQueue(const std::vector<MeshRenderer*>& renderers, Vec3 cameraPosition,
                           const Mat4& viewProjection, const Mat4* lightViewProjection,
                           float pixelsPerUnit) {
  SceneQueue q;
  const Frustum view(viewProjection);
  // The identity only fills the variable; without a light's view the caster test stops before
  // using it.
  const Frustum light(lightViewProjection ? *lightViewProjection : Mat4(1));
  for (const MeshRenderer* r : renderers) {
    if (!r->mesh) continue;
    DrawItem item;
    item.mesh = r->mesh.ptr;
    item.material = &r->drawnMaterial();
    item.model = r->transform().localToWorldMatrix();
    const MeshBounds& b = item.mesh->bounds;
    item.centre = Vec3(item.model * Vec4(b.center(), 1));
    // The bounds' half diagonal under the largest of the three axes' stretch.
    const float stretch =
        std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                  glm::length(Vec3(item.model[2]))});
    // For example, a 2 x 2 x 1 box has diagonal 3, so a stretch of 2 gives radius 3.
    item.radius = glm::length(b.size()) * 0.5f * stretch;
    item.distance = glm::length(item.centre - cameraPosition);
    const bool blends = item.material->blends();
    if (lightViewProjection && !blends && item.radius >= kMinCasterRadius &&
        light.touches(item.centre, item.radius))
      q.casters.push_back(item);
    if (!view.touches(item.centre, item.radius)) continue;
    // Diameter in pixels is 2 * radius * pixelsPerUnit / distance; multiplying out avoids dividing
    // by zero at the camera. With 1000 pixels per unit, radius 0.03 is dropped beyond 40 units.
    if (pixelsPerUnit > 0 && 2 * item.radius * pixelsPerUnit < kMinPixels * item.distance) continue;
    (blends ? q.transparent : q.opaque).push_back(std::move(item));
  }
  std::stable_sort(q.opaque.begin(), q.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    return std::max(a.distance, a.radius) < std::max(b.distance, b.radius);
  });
  std::stable_sort(q.transparent.begin(), q.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  return q;
}

}  // namespace zf
