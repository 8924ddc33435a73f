#include "platform/desktop/SceneQueue.h"

#include <algorithm>

#include "core/render/MeshRenderer.h"

namespace zf {

SceneQueue buildSceneQueue(const std::vector<MeshRenderer*>& renderers, Vec3 cameraPosition) {
  SceneQueue q;
  for (const MeshRenderer* r : renderers) {
    if (!r->mesh) continue;
    DrawItem item;
    item.mesh = r->mesh.ptr;
    item.material = &r->drawnMaterial();
    item.model = r->transform().localToWorldMatrix();
    const Vec3 centre = Vec3(item.model * Vec4(item.mesh->bounds.center(), 1));
    item.distance = glm::length(centre - cameraPosition);
    (item.material->blends() ? q.transparent : q.opaque).push_back(item);
  }
  std::stable_sort(q.transparent.begin(), q.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  return q;
}

}  // namespace zf
