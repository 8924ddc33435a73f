// Each level's navigation mesh has one walkable surface over any point, or surfaces a storey
// apart: a floor left walkable under a ramp traps an agent that the crowd then moves between the
// two heights every frame.
#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ContentLevel.h"

namespace zf {
namespace {

using Triangle = std::array<Vec3, 3>;

// Less headroom than this between two surfaces over one point is a fault: the agent's height and a
// metre for the crowd's vertical reach. The buildings' storeys lie 3.1 apart.
constexpr float kHeadroom = 2.8f;
constexpr float kSameSurface = 0.3f;  // detail triangles of one floor meet within this

std::vector<Triangle> detailTriangles(const dtNavMesh& mesh) {
  std::vector<Triangle> out;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detail = tile->detailMeshes[i];
      for (int j = 0; j < detail.triCount; ++j) {
        const unsigned char* tri = &tile->detailTris[(detail.triBase + j) * 4];
        Triangle corners;
        for (int k = 0; k < 3; ++k) {
          const float* v =
              tri[k] < poly.vertCount
                  ? &tile->verts[poly.verts[tri[k]] * 3]
                  : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          corners[k] = {v[0], v[1], v[2]};
        }
        out.push_back(corners);
      }
    }
  }
  return out;
}

// The triangle's height over (x, z), when that lies inside it seen from above.
std::optional<float> heightAt(const Triangle& t, float x, float z) {
  const float d = (t[1].z - t[2].z) * (t[0].x - t[2].x) + (t[2].x - t[1].x) * (t[0].z - t[2].z);
  if (std::abs(d) < 1e-6f) return std::nullopt;
  const float a = ((t[1].z - t[2].z) * (x - t[2].x) + (t[2].x - t[1].x) * (z - t[2].z)) / d;
  const float b = ((t[2].z - t[0].z) * (x - t[2].x) + (t[0].x - t[2].x) * (z - t[2].z)) / d;
  const float c = 1 - a - b;
  if (a < 0 || b < 0 || c < 0) return std::nullopt;
  return a * t[0].y + b * t[1].y + c * t[2].y;
}

// Points inside each triangle, clear of its edges, with another surface above them too close.
std::vector<Vec3> crampedPoints(const std::vector<Triangle>& tris) {
  constexpr float kBucket = 2;
  auto key = [](float x, float z) {
    return std::pair{static_cast<int>(std::floor(x / kBucket)),
                     static_cast<int>(std::floor(z / kBucket))};
  };
  std::map<std::pair<int, int>, std::vector<int>> buckets;
  for (int i = 0; i < static_cast<int>(tris.size()); ++i) {
    const Triangle& t = tris[i];
    const auto [x0, z0] =
        key(std::min({t[0].x, t[1].x, t[2].x}), std::min({t[0].z, t[1].z, t[2].z}));
    const auto [x1, z1] =
        key(std::max({t[0].x, t[1].x, t[2].x}), std::max({t[0].z, t[1].z, t[2].z}));
    for (int bx = x0; bx <= x1; ++bx)
      for (int bz = z0; bz <= z1; ++bz)
        buckets[{bx, bz}].push_back(i);
  }
  std::vector<Vec3> out;
  for (const Triangle& t : tris) {
    const Vec3 centre = (t[0] + t[1] + t[2]) * (1.0f / 3);
    std::vector<Vec3> samples{centre};
    for (const Vec3& corner : t)
      samples.push_back(centre + (corner - centre) * 0.8f);
    for (const Vec3& p : samples) {
      for (int other : buckets[key(p.x, p.z)]) {
        const std::optional<float> y = heightAt(tris[other], p.x, p.z);
        if (y && *y - p.y > kSameSurface && *y - p.y < kHeadroom) {
          out.push_back(p);
          break;
        }
      }
    }
  }
  return out;
}

class NavLayersContentTest : public ::testing::TestWithParam<int> {
 protected:
  test::ContentLevel level{{.physics = true}, true};
};

TEST_P(NavLayersContentTest, NoWalkableSurfaceLiesUnderAnotherWithLessThanAStoreyBetween) {
  ASSERT_EQ(level.load(GetParam()), "");
  ASSERT_TRUE(level.nav->bake());
  const std::vector<Triangle> tris = detailTriangles(*level.nav->navMesh());
  ASSERT_GT(tris.size(), 100u);
  const std::vector<Vec3> cramped = crampedPoints(tris);
  std::ostringstream where;
  for (std::size_t i = 0; i < std::min<std::size_t>(cramped.size(), 8); ++i)
    where << " (" << cramped[i].x << ", " << cramped[i].y << ", " << cramped[i].z << ")";
  EXPECT_TRUE(cramped.empty()) << cramped.size() << " points under another surface:" << where.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, NavLayersContentTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace zf
