/*
 * Turns a checked grid of heights into a mesh, collision triangles and a painted picture of the
 * ground. onCreate() validates the fields first, since the code after it indexes the grid without
 * further checks. The picture is painted later from a Ground copy, whose paint() layers grass, dry
 * hilltops, rock and paths in that order. heightAt() and the painter share surfaceHeight(), so
 * both read the same surface.
 */
#include "core/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/math/Math.h"
#include "core/object/Backends.h"
#include "core/object/World.h"
#include "core/physics/MeshCollider.h"
#include "core/render/MeshPrimitives.h"
#include "core/render/MeshRenderer.h"
#include "core/render/RenderSystem.h"
#include "core/render/Texture.h"

namespace zf {

ZF_REGISTER(Terrain) {
  r.field("size", &Terrain::size)
      .field("resolution", &Terrain::resolution)
      .field("heights", &Terrain::heights)
      .field("paths", &Terrain::paths)
      .field("pathWidth", &Terrain::pathWidth)
      .field("rocks", &Terrain::rocks)
      .field("seed", &Terrain::seed)
      .field("grass", &Terrain::grass)
      .field("meadow", &Terrain::meadow)
      .field("dirt", &Terrain::dirt)
      .field("rock", &Terrain::rock)
      .field("mapSize", &Terrain::mapSize);
}

namespace {

float smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Color scaled(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

// Alpha is fixed at 1, so the ground's picture is opaque whatever alpha the colours carry.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Distance from p to the segment a-b.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping t measures to the nearer end when p lies beyond the segment. A repeated path point
  // has no length to divide by, so the distance is taken to a.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// The surface of a checked height field under x, z (clamped to the field).
float surfaceHeight(const std::vector<std::vector<float>>& heights, Vec3 size, float x, float z) {
  const auto at = [&heights](int i, int j) {
    return heights[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
  };
  const int cells = static_cast<int>(heights.size()) - 1;
  const float u = std::clamp(x / size.x, 0.0f, 1.0f) * static_cast<float>(cells);
  const float v = std::clamp(z / size.z, 0.0f, 1.0f) * static_cast<float>(cells);
  // The far edge belongs to the last cell. With 5 points a side, x = size.x gives u = 4, i = 3 and
  // fu = 1; without the limit, i + 1 would run past the row.
  const int i = std::min(static_cast<int>(u), cells - 1),
            j = std::min(static_cast<int>(v), cells - 1);
  const float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
  // On the diagonal, where fu equals fv, both formulas below reduce to h00 + fu * (h11 - h00), so
  // the two triangles meet without a step.
  const float h00 = at(i, j), h10 = at(i + 1, j), h01 = at(i, j + 1), h11 = at(i + 1, j + 1);
  // The cell's triangles (00, 01, 11) above its diagonal and (00, 11, 10) below it.
  const float h = fv >= fu ? h00 + fv * (h01 - h00) + fu * (h11 - h01)
                           : h00 + fu * (h10 - h00) + fv * (h11 - h10);
  return h * size.y;
}

// What the ground's picture shows: a copy of the terrain's fields, for painting it later.
struct Ground {
  Vec3 size;
  std::vector<std::vector<float>> heights;
  std::vector<std::vector<Vec2>> paths;
  float pathWidth;
  std::vector<Vec3> rocks;
  int seed;
  Color grass, meadow, dirt, rock;
  int mapSize;

  float height(float x, float z) const { return surfaceHeight(heights, size, x, z); }

  // A pixel per size / mapSize; rows run along Z as the mesh's v does.
  void paint(Texture& map) const {
    const int m = mapSize;
    // Patches choose between the two grass shades and grain varies the finer detail; both also
    // fray the path edges.
    const auto patches = primitives::noiseHeights(m, static_cast<std::uint64_t>(seed),
                                                  std::max(2.0f, size.x / 14.0f), 3);
    const auto grain = primitives::noiseHeights(m, static_cast<std::uint64_t>(seed) + 1,
                                                std::max(2.0f, size.x / 1.5f), 2);
    // Distance to the nearest path, drawn segment by segment within its reach.
    std::vector<float> toPath(static_cast<std::size_t>(m * m), 1e9f);
    const float px = size.x / static_cast<float>(m), pz = size.z / static_cast<float>(m);
    // The margin has to cover the ragged edge painted below. With n and g in [0, 1] that ends at
    // most 0.6 + 0.4 + 0.15 = 1.15 past half the width. Pixels out of reach keep 1e9 and get no
    // dirt.
    const float reach = pathWidth * 0.5f + 2;
    for (const auto& path : paths)
      for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const Vec2 a = path[k], b = path[k + 1];
        // The box is cut to the picture, so paths may run off the field. With a size of 100, 512
        // pixels and a path width of 3, the reach of 3.5 is about 18 pixels.
        const int i0 = std::max(0, static_cast<int>((std::min(a.x, b.x) - reach) / px));
        const int i1 = std::min(m - 1, static_cast<int>((std::max(a.x, b.x) + reach) / px));
        const int j0 = std::max(0, static_cast<int>((std::min(a.y, b.y) - reach) / pz));
        const int j1 = std::min(m - 1, static_cast<int>((std::max(a.y, b.y) + reach) / pz));
        for (int j = j0; j <= j1; ++j)
          for (int i = i0; i <= i1; ++i) {
            const Vec2 p{(static_cast<float>(i) + 0.5f) * px, (static_cast<float>(j) + 0.5f) * pz};
            float& d = toPath[static_cast<std::size_t>(j * m + i)];
            // Keeping the minimum joins segments and crossing paths without seams, in whatever
            // order they come.
            d = std::min(d, segmentDistance(p, a, b));
          }
      }
    // Slopes are measured one grid cell to either side. check() requires at least two rows, so
    // this does not divide by zero.
    const float cellX = size.x / static_cast<float>(heights.size() - 1);
    for (int j = 0; j < m; ++j)
      for (int i = 0; i < m; ++i) {
        const std::size_t k = static_cast<std::size_t>(j * m + i);
        const float x = (static_cast<float>(i) + 0.5f) * px,
                    z = (static_cast<float>(j) + 0.5f) * pz;
        const float n = patches[k], g = grain[k];
        Color c = mix(grass, meadow, smoothstep(0.35f, 0.65f, n));
        // Drier toward the tops of the hills.
        const float rise = size.y > 0 ? height(x, z) / size.y : 0.5f;
        c = mix(c, mix(meadow, dirt, 0.35f), smoothstep(0.6f, 0.95f, rise) * 0.6f);
        const float sx = (height(x + cellX, z) - height(x - cellX, z)) / (2 * cellX);
        const float sz = (height(x, z + cellX) - height(x, z - cellX)) / (2 * cellX);
        // A slope of 0.5 gives t = 0.67 and comes out about 0.74 rocky.
        float rocky = smoothstep(0.4f, 0.55f, std::sqrt(sx * sx + sz * sz));  // tan 22 deg = 0.4
        // Overlapping rocks take the strongest value, not the sum. A radius of 2 is full rock out
        // to 1.2 and fades out by 2.2 to 2.8, depending on the grain.
        for (const Vec3& r : rocks)
          rocky = std::max(rocky, 1 - smoothstep(r.z * 0.6f, r.z * (1.1f + 0.3f * g),
                                                 glm::length(Vec2(x - r.x, z - r.y))));
        c = mix(c, mix(rock, scaled(rock, 0.8f), g), rocky);
        // A ragged edge: wider and narrower along the way, frayed in small steps.
        const float edge = pathWidth * 0.5f + (n - 0.5f) * 1.2f + (g - 0.5f) * 0.8f;
        // With a path width of 3 and n and g both 0.5, the edge is 1.5: full dirt out to 1.25,
        // none from 1.65.
        const float trodden = 1 - smoothstep(edge - 0.25f, edge + 0.15f, toPath[k]);
        // Mixed in after the rock, so a path crossing a steep slope shows as dirt.
        c = mix(c, mix(dirt, scaled(dirt, 0.85f), g), trodden);
        // A little grain everywhere, so near ground is not flat colour.
        const float shade = 0.9f + 0.2f * g;
        map.setPixel(i, j, scaled(c, shade));
      }
  }
};

}  // namespace

void Terrain::check() const {
  // Written as a negated test so that NaN, which fails every comparison here, is refused. A size.y
  // of 0 passes and gives flat ground.
  if (!(size.x > 0 && size.z > 0 && size.y >= 0) || !std::isfinite(size.x + size.y + size.z))
    throw std::invalid_argument("Terrain: size: must be above 0");
  if (resolution < 2 || resolution > 1025)
    throw std::invalid_argument("Terrain: resolution: must be 2 to 1025");
  // At 2048 a side the pixel count is 4194304, so the int index j * m + i cannot overflow.
  if (mapSize < 2 || mapSize > 2048)
    throw std::invalid_argument("Terrain: mapSize: must be 2 to 2048");
  const auto n = static_cast<std::size_t>(resolution);
  if (heights.size() != n)
    throw std::invalid_argument("Terrain: heights: expected " + std::to_string(n) + " rows");
  for (std::size_t j = 0; j < n; ++j) {
    if (heights[j].size() != n)
      throw std::invalid_argument("Terrain: heights[" + std::to_string(j) + "]: expected " +
                                  std::to_string(n) + " values");
    for (float v : heights[j])
      if (!(v >= 0 && v <= 1))
        throw std::invalid_argument("Terrain: heights[" + std::to_string(j) +
                                    "]: values must be in [0, 1]");
  }
}

float Terrain::heightAt(float x, float z) const {
  // May be asked before onCreate() has checked the fields, so a missing height list answers 0.
  if (resolution < 2 || heights.size() != static_cast<std::size_t>(resolution)) return 0;
  return surfaceHeight(heights, size, x, z);
}

void Terrain::onCreate() {
  check();
  std::vector<float> flat;
  flat.reserve(static_cast<std::size_t>(resolution * resolution));
  // Row after row, so the point (i, j) lands at j * resolution + i.
  for (const auto& row : heights)
    flat.insert(flat.end(), row.begin(), row.end());
  auto mesh = std::make_shared<Mesh>(primitives::terrain(size, resolution, flat));
  mesh->name = object().name + " terrain";

  // Done before the drawing test below, so headless runs collide with the same surface.
  if (auto* collider = object().getComponent<MeshCollider>()) {
    auto triangles = std::make_shared<TriangleMesh>();
    triangles->vertices = mesh->positions;
    triangles->triangles.assign(mesh->indices.begin(), mesh->indices.end());
    collider->setMesh(std::move(triangles));
  }

  const RenderSystem* drawing = world().backends().render;
  auto* renderer = object().getComponent<MeshRenderer>();
  if (!renderer || !drawing || !drawing->draws()) return;
  renderer->mesh.ptr = mesh;

  // The ground's picture is painted when first drawn, from a copy of what it shows, so the
  // pixels can be let go once the GPU has them.
  const auto ground = std::make_shared<const Ground>(
      Ground{size, heights, paths, pathWidth, rocks, seed, grass, meadow, dirt, rock, mapSize});
  auto map = std::make_shared<Texture>(object().name + " ground", mapSize, mapSize, Color{},
                                       [ground](Texture& t) { ground->paint(t); });
  // Set on the renderer's own copy; on the shared material this picture would appear on every
  // object using it.
  renderer->ownMaterial().texture = std::move(map);
}

}  // namespace zf
