#pragma once
// The mesh renderers of one frame in drawing order: opaque ones as they were enabled, see-through
// ones (Material::blends) after them from the farthest to the nearest, measured from the camera to
// the centre of each mesh's bounds in the world.
#include <memory>
#include <vector>

#include "core/math/Types.h"

namespace zf {

class MeshRenderer;
struct Material;
struct Mesh;

struct DrawItem {
  std::shared_ptr<const Mesh> mesh;
  const Material* material = nullptr;
  Mat4 model{1};
  float distance = 0;  // camera to the bounds' centre
};

struct SceneQueue {
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
};

// Renderers without a mesh are left out.
SceneQueue buildSceneQueue(const std::vector<MeshRenderer*>& renderers, Vec3 cameraPosition);

}  // namespace zf
