#pragma once
// Geometry built each frame for what has no mesh of its own: particles as squares facing the
// camera, line tracers as flat strips turned toward it. Two triangles (six vertices) a square or
// a segment, wound to face the camera.
#include <vector>

#include "core/math/Types.h"

namespace zf {

struct Particle;

struct BillboardVertex {
  Vec3 position{0, 0, 0};
  Vec2 uv{0, 0};
  Color color;
};

// `right` and `up` are the camera's axes; each particle's colour is multiplied by `tint`.
void appendParticleQuads(const std::vector<Particle>& particles, Color tint, Vec3 right, Vec3 up,
                         std::vector<BillboardVertex>& out);
// A strip `width` wide along the points; segments seen end-on (or of no length) are left out.
void appendLineStrip(const std::vector<Vec3>& points, float width, Color color, Vec3 cameraPosition,
                     std::vector<BillboardVertex>& out);

}  // namespace zf
