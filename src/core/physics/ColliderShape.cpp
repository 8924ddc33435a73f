/*
 * Turns plain collider geometry into world-space boxes and triangles. A shape first goes through
 * scaled(), which folds the object's scale into its sizes; worldBounds() and appendTriangles()
 * then apply only position and rotation, so an unscaled shape gives wrong results there. Nothing
 * is kept between calls, and the triangle builders append to the caller's vectors.
 */
#include "core/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/physics/TriangleMesh.h"

namespace zf {

namespace {

Vec3 axisVector(int direction) {
  Vec3 a{0, 0, 0};
  // Out-of-range directions are clamped, so the index stays inside the vector.
  a[std::clamp(direction, 0, 2)] = 1;
  return a;
}

// |R| * e: the world half-size of a rotated box with half-size e.
Vec3 rotatedExtents(Quat rotation, Vec3 e) {
  // The columns of m are the box's own axes in world space; adding their absolute values weighted
  // by e gives the farthest reach per world axis. Half-size (1, 1, 1) turned 45 degrees about Z
  // gives about (1.41, 1.41, 1).
  const glm::mat3 m = glm::mat3_cast(rotation);
  Vec3 out{0, 0, 0};
  for (int c = 0; c < 3; ++c)
    out += glm::abs(m[c]) * e[c];
  return out;
}

// Each face gets its own four vertices, so a box adds 24 vertices and 12 triangles. The half-sizes
// must not be negative, as scaled() ensures: one negative axis would turn the winding inward.
void appendBox(Vec3 center, Vec3 half, Vec3 position, Quat rotation, std::vector<Vec3>& v,
               std::vector<int>& t) {
  // For each face: normal n and tangents u, v with u x v = n; corners c +- u +- v.
  static const int kFaces[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0},
                                   {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
  static const float kSigns[6] = {1, -1, 1, -1, 1, -1};
  for (int f = 0; f < 6; ++f) {
    Vec3 n{0, 0, 0}, u{0, 0, 0}, w{0, 0, 0};
    n[kFaces[f][0]] = kSigns[f] * half[kFaces[f][0]];
    u[kFaces[f][1]] = half[kFaces[f][1]];
    w[kFaces[f][2]] = half[kFaces[f][2]];
    const int base = static_cast<int>(v.size());
    for (Vec3 c : {n - u - w, n + u - w, n - u + w, n + u + w})
      v.push_back(position + rotation * (center + c));
    for (int i : {0, 1, 2, 1, 3, 2})
      t.push_back(base + i);
  }
}

// A capsule along local Y (a sphere when halfLength is 0) as rings of a lat-long hull.
void appendCapsule(Vec3 center, float radius, float halfLength, Quat axisRotation, Vec3 position,
                   Quat rotation, std::vector<Vec3>& v, std::vector<int>& t) {
  // Three rings per hemisphere of 8 points make 6 rows, so with the two poles a hull has 50
  // vertices and 96 triangles. The vertices lie on the true surface, so the flat faces cut
  // slightly inside it.
  constexpr int kSegments = 8;
  constexpr int kRings = 3;  // per hemisphere, pole excluded
  const float pi = 3.14159265358979f;
  const Quat q = rotation * axisRotation;
  std::vector<Vec3> ring;
  const int base = static_cast<int>(v.size());
  // Top pole, rings down the upper hemisphere, the same down the lower one, bottom pole.
  v.push_back(position + rotation * center + q * Vec3(0, halfLength + radius, 0));
  int rows = 0;
  for (int hemi = 0; hemi < 2; ++hemi) {
    for (int r = 1; r <= kRings; ++r) {
      // The upper rings sit at 30, 60 and 90 degrees from the pole, the lower at 90, 120 and 150.
      // The equator thus comes twice, and the band between its two rings is the capsule's straight
      // side; for a sphere that band has no area.
      const float phi = hemi == 0 ? (pi * 0.5f) * (float(r) / kRings)
                                  : pi * 0.5f + (pi * 0.5f) * (float(r - 1) / kRings);
      const float y = std::cos(phi) * radius + (hemi == 0 ? halfLength : -halfLength);
      const float rr = std::sin(phi) * radius;
      for (int s = 0; s < kSegments; ++s) {
        const float th = 2 * pi * float(s) / kSegments;
        v.push_back(position + rotation * center +
                    q * Vec3(rr * std::cos(th), y, rr * std::sin(th)));
      }
      ++rows;
    }
  }
  v.push_back(position + rotation * center + q * Vec3(0, -halfLength - radius, 0));
  const int top = base, bottom = base + 1 + rows * kSegments;
  // The wrap on s joins the last segment back to the first without a duplicate column of vertices.
  auto at = [&](int row, int s) { return base + 1 + row * kSegments + (s % kSegments); };
  for (int s = 0; s < kSegments; ++s) {
    // Around the pole: pole, next, this (outward as the quads below).
    t.insert(t.end(), {top, at(0, s + 1), at(0, s)});
    for (int row = 0; row + 1 < rows; ++row) {
      const int a = at(row, s), b = at(row, s + 1), c = at(row + 1, s + 1), d = at(row + 1, s);
      t.insert(t.end(), {a, b, d, b, c, d});
    }
    t.insert(t.end(), {bottom, at(rows - 1, s), at(rows - 1, s + 1)});
  }
}

}  // namespace

ColliderShape scaled(const ColliderShape& shape, Vec3 scale) {
  ColliderShape s = shape;
  const Vec3 a = glm::abs(scale);
  // The centre takes the signed scale, so a mirrored object moves it to the other side, while
  // sizes use absolute values.
  s.center = shape.center * scale;
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      s.size = glm::abs(shape.size) * a;
      break;
    case ColliderShape::Kind::Sphere:
      s.radius = std::abs(shape.radius) * std::max({a.x, a.y, a.z});
      break;
    case ColliderShape::Kind::Capsule: {
      const int d = std::clamp(shape.direction, 0, 2);
      // The clamped axis is stored back because appendTriangles() compares it with exactly 0 and
      // 2.
      s.direction = d;
      s.height = std::abs(shape.height) * a[d];
      // The other two axes are reached by wrapping modulo 3. For a Y capsule of radius 0.5 and
      // height 2 under scale (2, 3, 1), the radius becomes 1 and the height 6.
      s.radius = std::abs(shape.radius) * std::max(a[(d + 1) % 3], a[(d + 2) % 3]);
      break;
    }
    case ColliderShape::Kind::Mesh:
      s.center = Vec3(0, 0, 0);
      s.meshScale = shape.meshScale * scale;
      break;
  }
  return s;
}

Bounds worldBounds(const ColliderShape& s, Vec3 position, Quat rotation) {
  const Vec3 c = position + rotation * s.center;
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return {c, rotatedExtents(rotation, s.size * 0.5f)};
    case ColliderShape::Kind::Sphere:
      return {c, Vec3(s.radius)};
    case ColliderShape::Kind::Capsule: {
      // Half the straight part between the cap centres: height 2 and radius 0.5 give 0.5, while
      // height 0.5 would give -0.25 and is held at 0, a sphere.
      const float half = std::max(0.0f, s.height * 0.5f - s.radius);
      const Vec3 a = glm::abs(rotation * (axisVector(s.direction) * half));
      return {c, a + Vec3(s.radius)};
    }
    case ColliderShape::Kind::Mesh: {
      // Without vertices the loop below would leave lo above hi and yield an inverted box, so an
      // empty one at the object's position is returned.
      if (!s.mesh || s.mesh->vertices.empty()) return {position, Vec3(0)};
      Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
      for (const Vec3& v : s.mesh->vertices) {
        const Vec3 w = position + rotation * (v * s.meshScale);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
      return Bounds::fromMinMax(lo, hi);
    }
  }
  return {};
}

void appendTriangles(const ColliderShape& s, Vec3 position, Quat rotation,
                     std::vector<Vec3>& vertices, std::vector<int>& triangles) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      appendBox(s.center, s.size * 0.5f, position, rotation, vertices, triangles);
      return;
    case ColliderShape::Kind::Sphere:
      appendCapsule(s.center, s.radius, 0, kIdentity, position, rotation, vertices, triangles);
      return;
    // Turning -90 degrees about Z takes +Y to +X, and +90 degrees about X takes +Y to +Z.
    case ColliderShape::Kind::Capsule: {
      // Local Y onto the capsule's axis.
      const Quat toAxis = s.direction == 0   ? glm::angleAxis(-1.5707964f, Vec3(0, 0, 1))
                          : s.direction == 2 ? glm::angleAxis(1.5707964f, Vec3(1, 0, 0))
                                             : kIdentity;
      const float half = std::max(0.0f, s.height * 0.5f - s.radius);
      appendCapsule(s.center, s.radius, half, toAxis, position, rotation, vertices, triangles);
      return;
    }
    case ColliderShape::Kind::Mesh: {
      if (!s.mesh) return;
      // Mesh indices count from 0, so they are shifted past the vertices already in the caller's
      // list.
      const int base = static_cast<int>(vertices.size());
      for (const Vec3& v : s.mesh->vertices)
        vertices.push_back(position + rotation * (v * s.meshScale));
      // A mirroring scale turns the winding over; put it back.
      const bool mirrored = s.meshScale.x * s.meshScale.y * s.meshScale.z < 0;
      const auto& tri = s.mesh->triangles;
      // Swapping the last two corners reverses a triangle. Scale (-1, 1, 1) needs it; (-1, -1, 1)
      // has a positive product and does not. Leftover indices short of a full triangle are
      // ignored.
      for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        triangles.push_back(base + tri[i]);
        triangles.push_back(base + tri[mirrored ? i + 2 : i + 1]);
        triangles.push_back(base + tri[mirrored ? i + 1 : i + 2]);
      }
      return;
    }
  }
}

}  // namespace zf
