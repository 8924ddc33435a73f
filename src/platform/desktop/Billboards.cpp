#include "platform/desktop/Billboards.h"

#include <utility>

#include "core/render/ParticleSystem.h"

namespace zf {

namespace {
Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Corners in order: bottom-left, top-left, top-right, bottom-right of a face seen from the front
// (x right, y up): clockwise, which faces the viewer in the engine's left-handed space.
void quad(const Vec3 c[4], Color color, std::vector<BillboardVertex>& out) {
  const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (int i : {0, 1, 2, 0, 2, 3})
    out.push_back({c[i], uv[i], color});
}
}  // namespace

void appendParticleQuads(const std::vector<Particle>& particles, Color tint, Vec3 right, Vec3 up,
                         std::vector<BillboardVertex>& out) {
  for (const Particle& p : particles) {
    const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    const Vec3 c[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                       p.position + r - u};
    quad(c, times(p.color, tint), out);
  }
}

void appendLineStrip(const std::vector<Vec3>& points, float width, Color color, Vec3 cameraPosition,
                     std::vector<BillboardVertex>& out) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec3 a = points[i - 1], b = points[i];
    const Vec3 along = b - a;
    const Vec3 toCamera = cameraPosition - (a + b) * 0.5f;
    Vec3 side = glm::cross(along, toCamera);
    const float len = glm::length(side);
    if (len < 1e-6f) continue;
    side *= width * 0.5f / len;
    // A triangle faces the way cross(b - a, c - a) points: keep the order whose face is toward
    // the camera.
    Vec3 c[4] = {a - side, b - side, b + side, a + side};
    if (glm::dot(glm::cross(c[1] - c[0], c[2] - c[0]), toCamera) < 0) {
      std::swap(c[0], c[3]);
      std::swap(c[1], c[2]);
    }
    quad(c, color, out);
  }
}

}  // namespace zf
