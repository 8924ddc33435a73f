/*
 * Builds each shape by adding vertices and triangles to an empty Mesh and working out its bounds
 * last, in finish. The sphere and both capsules only lay out rows of rings, which roundBody turns
 * into geometry; plane and terrain share grid, and the cylinder closes its ends with cap. Vertices
 * are repeated wherever normals or texture coordinates part. Index order decides which way a
 * triangle faces, so swapping two indices turns it round. noiseHeights makes a table of heights in
 * the layout terrain takes.
 */
#include "core/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

#include "core/math/Math.h"
#include "core/math/Random.h"
#include "core/math/Trig.h"

namespace zf::primitives {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Keeps the three arrays equally long and returns the new index, from which callers count the
// vertices they add next.
std::uint32_t vertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<std::uint32_t>(m.positions.size() - 1);
}

void triangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Has to come after the last vertex, since adding vertices leaves the bounds alone.
Mesh finish(Mesh m) {
  m.recalculateBounds();
  return m;
}

// Rows of rings from the top down: each row a latitude angle and a height offset. Between rows
// the strip is closed with triangles facing out; rows at a pole collapse to a point, whose
// degenerate triangles are left out.
struct Row {
  float theta;  // 0 at the top, pi at the bottom
  // Added to y after the ring is scaled by its radius, so it slides a whole hemisphere up or down.
  float offset;
  float radius = 0;  // 0: the body's
};

// Needs at least two rows, as v divides by rows.size() - 1. v goes by row number, not by height:
// five rows get 1, 0.75, 0.5, 0.25 and 0.
void roundBody(Mesh& m, float radius, int segments, const std::vector<Row>& rows) {
  const auto first = static_cast<std::uint32_t>(m.positions.size());
  // One more than the segments: the last column lies on the first but has u = 1 instead of 0, so
  // the texture doesn't run backwards over the last segment.
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const float st = std::sin(rows[i].theta), ct = std::cos(rows[i].theta);
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 n{st * std::cos(phi), ct, st * std::sin(phi)};
      const float r = rows[i].radius > 0 ? rows[i].radius : radius;
      vertex(m, n * r + Vec3(0, rows[i].offset, 0), n,
             {static_cast<float>(j) / static_cast<float>(segments),
              1 - static_cast<float>(i) / static_cast<float>(rows.size() - 1)});
    }
  }
  for (std::uint32_t i = 0; i + 1 < rows.size(); ++i)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t a = first + i * columns + j, b = a + columns;
      // At the top pole a and a + 1 are the same point, at the bottom pole b and b + 1 are, so
      // each loses one triangle of the pair. A sphere of 24 segments and 16 rings keeps 768 - 48 =
      // 720.
      if (rows[i].theta > 0) triangle(m, a, a + 1, b);
      if (rows[i + 1].theta < kPi) triangle(m, a + 1, b + 1, b);
    }
}

// A flat disc facing up (or down) at height y.
void cap(Mesh& m, float radius, float y, int segments, bool up) {
  const Vec3 n{0, up ? 1.0f : -1.0f, 0};
  const std::uint32_t centre = vertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  for (int j = 0; j <= segments; ++j) {
    const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
    const float c = std::cos(phi), s = std::sin(phi);
    vertex(m, {radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
    const std::uint32_t a = centre + 1 + j;
    // phi turns from +x toward +z, so going from a + 1 back to a faces up, and the other order
    // down.
    if (up)
      triangle(m, centre, a + 1, a);
    else
      triangle(m, centre, a, a + 1);
  }
}

// A grid facing up over x in [x0, x0 + size.x], z in [z0, z0 + size.y].
void grid(Mesh& m, float x0, float z0, Vec2 size, int cells,
          const std::vector<float>* heights = nullptr, float heightScale = 0) {
  const int n = cells + 1;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cells);
      const float v = static_cast<float>(j) / static_cast<float>(cells);
      // A given table must hold n * n values, row j starting at j * n.
      const float y = heights ? (*heights)[static_cast<std::size_t>(j * n + i)] * heightScale : 0;
      // The upright normal fits flat ground only; terrain replaces it afterwards.
      vertex(m, {x0 + u * size.x, y, z0 + v * size.y}, vec3::up, {u, v});
    }
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      const auto v00 = static_cast<std::uint32_t>(j * n + i), v10 = v00 + 1,
                 v01 = v00 + static_cast<std::uint32_t>(n), v11 = v01 + 1;
      triangle(m, v00, v01, v11);
      triangle(m, v00, v11, v10);
    }
}

}  // namespace

Mesh box(Vec3 size) {
  Mesh m;
  const Vec3 half = size * 0.5f;
  // Each face: its normal n and two edges u, v with cross(u, v) = n.
  const Vec3 faces[6][3] = {
      {vec3::right, vec3::up, vec3::forward}, {vec3::left, vec3::forward, vec3::up},
      {vec3::up, vec3::forward, vec3::right}, {vec3::down, vec3::right, vec3::forward},
      {vec3::forward, vec3::right, vec3::up}, {vec3::back, vec3::up, vec3::right},
  };
  for (const auto& f : faces) {
    const Vec3 n = f[0], u = f[1], v = f[2];
    // Each face has four vertices of its own, which keeps the edges hard. The signs pick a corner
    // and half scales it: for size (2, 4, 6) the right face starts at (1, -2, -3).
    const std::uint32_t a = vertex(m, (n - u - v) * half, n, {0, 0});
    vertex(m, (n + u - v) * half, n, {1, 0});
    vertex(m, (n + u + v) * half, n, {1, 1});
    vertex(m, (n - u + v) * half, n, {0, 1});
    triangle(m, a, a + 1, a + 2);
    triangle(m, a, a + 2, a + 3);
  }
  return finish(std::move(m));
}

Mesh sphere(float radius, int segments, int rings) {
  Mesh m;
  std::vector<Row> rows;
  for (int i = 0; i <= rings; ++i)
    rows.push_back({kPi * static_cast<float>(i) / static_cast<float>(rings), 0});
  // The division may round, and roundBody compares with kPi exactly to leave out the pole's
  // degenerate triangles.
  rows.back().theta = kPi;
  roundBody(m, radius, segments, rows);
  return finish(std::move(m));
}

Mesh capsule(float radius, float height, int segments, int rings) {
  Mesh m;
  // How far each ball's centre lies from the middle: radius 0.5 and height 2 give 0.5, so the caps
  // end at y = 1 and -1.
  const float offset = std::max(0.0f, height * 0.5f - radius);
  const int half = std::max(1, rings / 2);
  std::vector<Row> rows;
  // The equator is there twice, once per hemisphere; the strip between them is the side
  // (none when the caps meet).
  for (int i = 0; i <= half; ++i)
    rows.push_back({0.5f * kPi * static_cast<float>(i) / static_cast<float>(half), offset});
  // With no side, starting at 1 skips the second equator, which would only add a strip of no
  // height.
  for (int i = offset > 0 ? 0 : 1; i <= half; ++i)
    rows.push_back(
        {0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(half), -offset});
  rows.back().theta = kPi;
  roundBody(m, radius, segments, rows);
  return finish(std::move(m));
}

Mesh taperedCapsule(float bottomRadius, float topRadius, float height, int segments, int rings) {
  const float top = height * 0.5f - topRadius, bottom = -height * 0.5f + bottomRadius;
  const float d = top - bottom;
  // One ball inside the other: the larger alone.
  if (d <= std::abs(bottomRadius - topRadius) + 1e-5f) {
    // Past this branch d is larger than the difference of the radii, which keeps the division
    // below away from zero and the asin argument inside (-1, 1).
    Mesh m = sphere(std::max(bottomRadius, topRadius), segments, rings);
    return m;
  }
  // The side is the cone touching both balls; its normals lean by `lean` toward the smaller end.
  const float lean = math::asin((bottomRadius - topRadius) / d);
  // The angle from the top where the cone meets both balls. Radii of 0.4 at the bottom and 0.5 at
  // the top with height 2 give d = 1.1, lean about -0.09 and seam about 1.66, a little below the
  // top ball's equator.
  const float seam = 0.5f * kPi - lean;
  const int half = std::max(1, rings / 2);
  Mesh m;
  std::vector<Row> rows;
  // Each ball from its pole to the seam, the larger one's equator included (its widest ring).
  auto arc = [&](float from, float to, float offset, float r) {
    for (int i = 0; i <= half; ++i) {
      const float theta = from + (to - from) * static_cast<float>(i) / static_cast<float>(half);
      const float last = rows.empty() ? 0.0f : rows.back().theta;
      // Adds the equator only if the arc steps over it; a step that lands on it needs no extra
      // row. With the seam at 1.66 and four steps, it goes in between 1.25 and 1.66.
      if (last < 0.5f * kPi && theta > 0.5f * kPi && from < 0.5f * kPi && to > 0.5f * kPi)
        rows.push_back({0.5f * kPi, offset, r});
      rows.push_back({theta, offset, r});
    }
  };
  // The top comes first, as roundBody expects. Both arcs end in a row at the seam, and the strip
  // between those two rows is the cone.
  arc(0, seam, top, topRadius);
  arc(seam, kPi, bottom, bottomRadius);
  rows.back().theta = kPi;
  roundBody(m, bottomRadius, segments, rows);
  return finish(std::move(m));
}

Mesh cylinder(float radius, float height, int segments, bool caps) {
  Mesh m;
  const float h = height * 0.5f;
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (int row = 0; row < 2; ++row)
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 n{std::cos(phi), 0, std::sin(phi)};
      vertex(m, n * radius + Vec3(0, row == 0 ? h : -h, 0), n,
             {static_cast<float>(j) / static_cast<float>(segments), row == 0 ? 1.0f : 0.0f});
    }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
    // Counts from index 0, so the side has to be laid down before the caps.
    const std::uint32_t a = j, b = j + columns;
    triangle(m, a, a + 1, b);
    triangle(m, a + 1, b + 1, b);
  }
  if (caps) {
    cap(m, radius, h, segments, true);
    cap(m, radius, -h, segments, false);
  }
  return finish(std::move(m));
}

Mesh plane(Vec2 size, int subdivisions) {
  Mesh m;
  // At least one cell, because grid divides by their number.
  grid(m, -size.x * 0.5f, -size.y * 0.5f, size, std::max(1, subdivisions));
  return finish(std::move(m));
}

Mesh quad(Vec2 size) {
  Mesh m;
  const float x = size.x * 0.5f, y = size.y * 0.5f;
  const std::uint32_t a = vertex(m, {-x, -y, 0}, vec3::back, {0, 0});
  vertex(m, {x, -y, 0}, vec3::back, {1, 0});
  vertex(m, {x, y, 0}, vec3::back, {1, 1});
  vertex(m, {-x, y, 0}, vec3::back, {0, 1});
  // The corners run anticlockwise seen from +Z, so the indices go the other way round to face -Z.
  triangle(m, a, a + 2, a + 1);
  triangle(m, a, a + 3, a + 2);
  return finish(std::move(m));
}

Mesh terrain(Vec3 size, int resolution, const std::vector<float>& heights) {
  Mesh m;
  const int n = std::max(2, resolution);
  std::vector<float> h = heights;
  // Pads the copy with 0 or cuts it to n * n, so grid and the slopes below can index it unchecked.
  h.resize(static_cast<std::size_t>(n * n), 0.0f);
  grid(m, 0, 0, {size.x, size.z}, n - 1, &h, size.y);
  // Normals from the slopes to the neighbours (one-sided at the edges).
  const float dx = size.x / static_cast<float>(n - 1), dz = size.z / static_cast<float>(n - 1);
  auto at = [&](int i, int j) {
    i = std::clamp(i, 0, n - 1);
    j = std::clamp(j, 0, n - 1);
    return h[static_cast<std::size_t>(j * n + i)] * size.y;
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // Rise over run between the neighbours. At an edge the clamped neighbour is the point
      // itself, so the run is one cell instead of two: at i = 0 it is 1 - 0.
      const float sx = (at(i + 1, j) - at(i - 1, j)) /
                       (dx * static_cast<float>(std::min(i + 1, n - 1) - std::max(i - 1, 0)));
      const float sz = (at(i, j + 1) - at(i, j - 1)) /
                       (dz * static_cast<float>(std::min(j + 1, n - 1) - std::max(j - 1, 0)));
      // At right angles to both slopes, (1, sx, 0) and (0, sz, 1).
      m.normals[static_cast<std::size_t>(j * n + i)] = math::normalized({-sx, 1, -sz});
    }
  return finish(std::move(m));
}

// The random levels don't depend on the resolution, so raising it samples the same hills more
// finely.
std::vector<float> noiseHeights(int resolution, std::uint64_t seed, float frequency, int octaves) {
  const int n = std::max(2, resolution);
  std::vector<float> out(static_cast<std::size_t>(n * n), 0.0f);
  Rng rng(seed);
  float amplitude = 1, total = 0;
  float cells = std::max(1.0f, frequency);
  for (int o = 0; o < std::max(1, octaves); ++o) {
    // A lattice of random levels, blended smoothly between its points.
    const int lattice = static_cast<int>(std::ceil(cells)) + 1;
    // A frequency of 4 gives lattices of 5, 9 and 17 points a side over three octaves.
    std::vector<float> level(static_cast<std::size_t>(lattice * lattice));
    for (float& l : level)
      l = rng.value();
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(n - 1) * cells;
        const float z = static_cast<float>(j) / static_cast<float>(n - 1) * cells;
        // At the far edge x equals cells, say 4 on a lattice of 5. The min makes x0 3 and the
        // blend full, so x0 + 1 stays inside.
        const int x0 = std::min(static_cast<int>(x), lattice - 2);
        const int z0 = std::min(static_cast<int>(z), lattice - 2);
        const float tx = math::smoothStep(0, 1, x - static_cast<float>(x0));
        const float tz = math::smoothStep(0, 1, z - static_cast<float>(z0));
        auto l = [&](int a, int b) { return level[static_cast<std::size_t>(b * lattice + a)]; };
        const float top = math::lerp(l(x0, z0), l(x0 + 1, z0), tx);
        const float bottom = math::lerp(l(x0, z0 + 1), l(x0 + 1, z0 + 1), tx);
        out[static_cast<std::size_t>(j * n + i)] += amplitude * math::lerp(top, bottom, tz);
      }
    total += amplitude;
    amplitude *= 0.5f;
    cells *= 2;
  }
  // Dividing by the summed amplitudes makes each height a weighted mean of the levels, and so
  // keeps it in their range: three octaves weigh 1 + 0.5 + 0.25 = 1.75.
  for (float& v : out)
    v /= total;
  return out;
}

}  // namespace zf::primitives
