#pragma once
// The mesh renderers of one frame in drawing order. Each is bounded by a sphere in the world (its
// mesh's bounds through its placement); those wholly outside the camera's view are left out.
// Opaque ones are drawn from the nearest to the farthest, so hidden surfaces fail the depth test
// before they are shaded; one larger than its distance (the ground around the camera) counts as
// far as its radius and comes late. See-through ones (Material::blends) come after them from the
// farthest to the nearest, measured from the camera to the centre of their bounds. Things too
// small to cover a pixel or so where they are (a far enemy's eyes and buttons) are left out.
// Shadow casters are the opaque ones that touch the light's view, seen or not, and no smaller
// than kMinCasterRadius (a shadow map texel is a few centimetres across).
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
  Vec3 centre{0, 0, 0};  // of the bounding sphere, in the world
  float radius = 0;
  float distance = 0;  // camera to the centre
};

struct SceneQueue {
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  std::vector<DrawItem> casters;
};

// The six planes of a view-projection's box (OpenGL clip space), each (normal, offset) with the
// normal pointing inward.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& viewProjection);
  // False when the sphere lies wholly outside one of the planes.
  bool touches(Vec3 centre, float radius) const;
};

inline constexpr float kMinCasterRadius = 0.06f;
// The smallest bounding sphere drawn, in pixels across: with `pixelsPerUnit` the pixels one unit
// spans at a distance of one unit (the image's height / 2 / tan(half the field of view)).
inline constexpr float kMinPixels = 1.5f;

// Renderers without a mesh are left out; casters are gathered only with a light's view. Without
// `pixelsPerUnit` (0) nothing is too small.
SceneQueue buildSceneQueue(const std::vector<MeshRenderer*>& renderers, Vec3 cameraPosition,
                           const Mat4& viewProjection, const Mat4* lightViewProjection = nullptr,
                           float pixelsPerUnit = 0);

}  // namespace zf
