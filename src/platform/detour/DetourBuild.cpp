/*
 * Turns level triangles and links into a tiled Detour mesh. The bake sizes a grid, sorts triangles
 * into a list per tile and lets worker threads turn each list into Detour tile bytes, every result
 * going to its own slot of a shared vector. Once the workers are joined, one thread adds the slots
 * to the mesh in index order, so thread timing does not affect the order. The level grid and the
 * tile grids come from one Recast configuration, which keeps neighbouring tiles on the same cells.
 * Tile bytes belong to the mesh once it accepts them and are freed here otherwise.
 */
#include "platform/detour/DetourBuild.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "core/nav/NavMesh.h"

namespace zf {

namespace {

// Makes a Recast free function a stateless deleter, so the early returns in buildTile release
// whatever was allocated by then.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// The links in the form Detour takes them; every tile gets all and keeps those starting in it.
struct Links {
  std::vector<float> verts, rad;
  std::vector<unsigned char> dir, area;
  std::vector<unsigned short> flags;
  std::vector<unsigned int> id;
  explicit Links(const std::vector<NavLinkDesc>& links) {
    for (std::size_t i = 0; i < links.size(); ++i) {
      const NavLinkDesc& l = links[i];
      // Six floats per link, start then end: link i begins at verts[6 * i].
      verts.insert(verts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
      rad.push_back(l.radius);
      dir.push_back(l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
      area.push_back(static_cast<unsigned char>(l.area));
      flags.push_back(areaFlag(l.area));
      // The id is the link's index in the input, by which DetourNavServer::build finds the link
      // again in the finished tiles.
      id.push_back(static_cast<unsigned int>(i));
    }
  }
};

// A plain pointer without a destructor: whoever holds it must hand the bytes to a mesh or call
// dtFree. Null means there is no tile to add.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
};

// Shared read-only by all workers. The references point at locals and arguments of bakeNavMesh,
// which joins the threads before they go.
struct TileJob {
  const NavBuildInput& in;
  const NavSettings& settings;
  const Links& links;
  rcConfig base;    // the whole level's grid
  float tileWorld;  // a tile's side in world units
};

// One tile, with a border of cells around it so its edges match its neighbours'.
TileData buildTile(const TileJob& job, int tx, int ty, const std::vector<int>& tris) {
  TileData out;
  if (tris.empty()) return out;
  rcConfig cfg = job.base;
  cfg.tileSize = job.settings.tileSize;
  // Must agree with the pad in bakeNavMesh, or the border would lack triangles. With a radius of 2
  // cells and tileSize 64 the border is 5 and the grid 74 cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
  const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  // With cells of 0.3, 64 cells a tile and a border of 5, tileWorld is 19.2 and pad 1.5, so tile 1
  // covers 17.7 to 39.9 from the level's corner. The height range stays the level's.
  cfg.bmin[0] = job.base.bmin[0] + static_cast<float>(tx) * job.tileWorld - pad;
  cfg.bmin[2] = job.base.bmin[2] + static_cast<float>(ty) * job.tileWorld - pad;
  cfg.bmax[0] = job.base.bmin[0] + static_cast<float>(tx + 1) * job.tileWorld + pad;
  cfg.bmax[2] = job.base.bmin[2] + static_cast<float>(ty + 1) * job.tileWorld + pad;

  rcContext ctx(false);
  const float* verts = &job.in.vertices[0].x;
  const int nverts = static_cast<int>(job.in.vertices.size());
  const int ntris = static_cast<int>(tris.size() / 3);
  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return out;
  // Marking changes only triangles within the slope limit. Steeper ones keep the null area but are
  // still rasterised, so they block and cover what lies below.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris,
                          areas.data());
  rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid,
                       cfg.walkableClimb);
  // This filter makes low steps walkable again, so it runs before the two that take walkability
  // away; run later, it could undo their work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return out;
  // The compact field replaces it, and several workers may hold such grids at once, so the memory
  // goes back early.
  solid.reset();
  // Shrinks the area by the agent's radius, so the mesh describes where an agent's centre may be.
  // It has to come before the distance field and regions, which are computed from what is left.
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return out;
  Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
      !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *dmesh))
    return out;
  // Polygons store vertex indices in 16 bits with 0xffff as the empty mark, so a tile must stay
  // below that count.
  if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return out;
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Flags 0 would make a polygon unfindable.
    pmesh->areas[i] = NavMesh::kWalkableArea;
    pmesh->flags[i] = areaFlag(NavMesh::kWalkableArea);
  }

  const Links& l = job.links;
  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  p.offMeshConVerts = l.verts.data();
  p.offMeshConRad = l.rad.data();
  p.offMeshConDir = l.dir.data();
  p.offMeshConAreas = l.area.data();
  p.offMeshConFlags = l.flags.data();
  p.offMeshConUserID = l.id.data();
  p.offMeshConCount = static_cast<int>(l.id.size());
  // World units here, unlike the cell counts in cfg, because Detour works with these in world
  // space.
  p.walkableHeight = job.settings.agentHeight;
  p.walkableRadius = job.settings.agentRadius;
  p.walkableClimb = job.settings.agentClimb;
  p.tileX = tx;
  p.tileY = ty;
  p.tileLayer = 0;
  // Building the contours already took the border off these bounds; cfg.bmin would place the tile
  // off by the pad.
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  if (!dtCreateNavMeshData(&p, &out.data, &out.size)) out = {};
  return out;
}

// Smallest power of two not below v, and 1 for v of 1 or less: 5 gives 8.
int nextPow2(int v) {
  int p = 1;
  while (p < v)
    p <<= 1;
  return p;
}

// Logarithm rounded down, and 0 for v of 1 or less: 8 gives 3.
int log2i(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v)
    ++r;
  return r;
}

}  // namespace

// Height and radius round up and climb rounds down, so the grid never allows a tighter fit or a
// higher step than asked. With ch 0.2 and cs 0.3, height 1.9 gives 10 cells, climb 0.5 gives 2 and
// radius 0.5 gives 2.
rcConfig recastConfig(const NavSettings& s, const float* bmin, const float* bmax) {
  rcConfig c{};
  c.cs = s.effectiveCellSize();
  c.ch = s.effectiveCellHeight();
  c.walkableSlopeAngle = s.agentSlope;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / c.cs);
  c.maxSimplificationError = s.maxSimplificationError;
  // Areas divide by the cell's area, not its side: 2 square units with cells of 0.3 make 22 cells.
  c.minRegionArea = static_cast<int>(s.minRegionArea / (c.cs * c.cs));
  c.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (c.cs * c.cs));
  c.maxVertsPerPoly = 6;
  // The setting counts cells. Below 0.9 it becomes 0, which turns Recast's height sampling off.
  c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : c.cs * s.detailSampleDistance;
  c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
  rcVcopy(c.bmin, bmin);
  rcVcopy(c.bmax, bmax);
  // Room above the highest surface for an agent to stand on it.
  c.bmax[1] += s.agentHeight;
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

// The caller owns the returned mesh and frees it with dtFreeNavMesh. Every null return sets
// `error`.
dtNavMesh* bakeNavMesh(const NavBuildInput& in, const NavSettings& settings, std::string& error) {
  const int ntris = static_cast<int>(in.triangles.size() / 3);
  if (ntris == 0) {
    error = "no geometry";
    return nullptr;
  }
  float bmin[3], bmax[3];
  rcCalcBounds(&in.vertices[0].x, static_cast<int>(in.vertices.size()), bmin, bmax);
  NavSettings s = settings;
  // The clamp is made in a copy that the workers also get, so the tile size in buildTile matches
  // the tile counts here.
  s.tileSize = std::max(16, s.tileSize);
  // The grid in 64 bits first: a huge collider has more cells than Recast's int grid holds.
  const double cs = s.effectiveCellSize();
  const double cellsX = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / cs);
  const double cellsZ = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / cs);
  constexpr double kMaxCells = 1 << 30;
  const bool fits = cellsX <= kMaxCells && cellsZ <= kMaxCells;  // false for NaN too
  // Division rounding up: 100 cells at 64 a tile give 2 tiles. With at most 2^30 cells a side and
  // at least 16 a tile, the product stays within 2^52.
  const std::int64_t tiles64 =
      fits ? ((static_cast<std::int64_t>(cellsX) + s.tileSize - 1) / s.tileSize) *
                 ((static_cast<std::int64_t>(cellsZ) + s.tileSize - 1) / s.tileSize)
           : 0;
  if (!fits || tiles64 > (1 << 14)) {
    error = "too many tiles: raise tileSize or cellSize";
    return nullptr;
  }
  const rcConfig base = recastConfig(s, bmin, bmax);
  const float tileWorld = static_cast<float>(s.tileSize) * base.cs;
  const int tw = (base.width + s.tileSize - 1) / s.tileSize;
  const int th = (base.height + s.tileSize - 1) / s.tileSize;
  // Bits needed to number the tiles: 20 tiles round up to 32, so 5 bits.
  const int tileBits = std::min(log2i(nextPow2(tw * th)), 14);
  if ((1 << tileBits) < tw * th) {
    error = "too many tiles: raise tileSize or cellSize";
    return nullptr;
  }

  // Each triangle goes to the tiles its box touches, borders included.
  const float pad = static_cast<float>(base.walkableRadius + 3) * base.cs;
  std::vector<std::vector<int>> tileTris(static_cast<std::size_t>(tw * th));
  for (int t = 0; t < ntris; ++t) {
    const Vec3& a = in.vertices[static_cast<std::size_t>(in.triangles[3 * t])];
    const Vec3& b = in.vertices[static_cast<std::size_t>(in.triangles[3 * t + 1])];
    const Vec3& c = in.vertices[static_cast<std::size_t>(in.triangles[3 * t + 2])];
    const float x0 = std::min({a.x, b.x, c.x}) - pad - base.bmin[0];
    const float x1 = std::max({a.x, b.x, c.x}) + pad - base.bmin[0];
    const float z0 = std::min({a.z, b.z, c.z}) - pad - base.bmin[2];
    const float z1 = std::max({a.z, b.z, c.z}) + pad - base.bmin[2];
    // A triangle can land in several lists. With tileWorld 19.2 and pad 1.5, one from x 18 to 19
    // widens to 16.5 to 20.5 and goes to tiles 0 and 1. The clamp catches boxes that the pad
    // pushes past the level's edge.
    const int ix0 = std::clamp(static_cast<int>(std::floor(x0 / tileWorld)), 0, tw - 1);
    const int ix1 = std::clamp(static_cast<int>(std::floor(x1 / tileWorld)), 0, tw - 1);
    const int iz0 = std::clamp(static_cast<int>(std::floor(z0 / tileWorld)), 0, th - 1);
    const int iz1 = std::clamp(static_cast<int>(std::floor(z1 / tileWorld)), 0, th - 1);
    for (int z = iz0; z <= iz1; ++z)
      for (int x = ix0; x <= ix1; ++x) {
        auto& list = tileTris[static_cast<std::size_t>(z * tw + x)];
        list.insert(list.end(),
                    {in.triangles[3 * t], in.triangles[3 * t + 1], in.triangles[3 * t + 2]});
      }
  }

  // Tiles are independent: build them on worker threads, add them in order.
  const Links links(in.links);
  const TileJob job{in, s, links, base, tileWorld};
  std::vector<TileData> tiles(static_cast<std::size_t>(tw * th));
  std::atomic<int> next{0};
  // The counter hands out each index once and the vector keeps its size, so no two threads write
  // the same slot and no lock is needed. The index unfolds by row, matching z * tw + x above.
  auto work = [&] {
    for (int i = next++; i < tw * th; i = next++)
      tiles[static_cast<std::size_t>(i)] =
          buildTile(job, i % tw, i / tw, tileTris[static_cast<std::size_t>(i)]);
  };
  int threads = s.bakeThreads > 0
                    ? s.bakeThreads
                    : std::min(8, static_cast<int>(std::thread::hardware_concurrency()));
  // hardware_concurrency may report 0, which becomes 1 here; threads beyond the tile count would
  // have no work.
  threads = std::clamp(threads, 1, tw * th);
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread runs the same loop.
  for (int i = 1; i < threads; ++i)
    pool.emplace_back(work);
  work();
  for (auto& t : pool)
    t.join();

  dtNavMeshParams np{};
  rcVcopy(np.orig, base.bmin);
  np.tileWidth = np.tileHeight = tileWorld;
  np.maxTiles = 1 << tileBits;
  // Tile and polygon numbers share 22 bits of a reference, leaving the 10 salt bits Detour
  // requires when references have 32. 5 tile bits allow 131072 polygons a tile, 14 allow 256.
  np.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* nav = dtAllocNavMesh();
  if (!nav || dtStatusFailed(nav->init(&np))) {
    // No tile has been handed over yet, so all of them are still ours to free.
    for (auto& t : tiles)
      dtFree(t.data);
    dtFreeNavMesh(nav);
    error = "Detour mesh";
    return nullptr;
  }
  int added = 0;
  for (auto& t : tiles) {
    if (!t.data) continue;
    // With this flag the mesh takes the bytes over, but only on success; after a failure they are
    // still ours.
    if (dtStatusSucceed(nav->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      ++added;
    } else {
      dtFree(t.data);
    }
  }
  if (added == 0) {
    dtFreeNavMesh(nav);
    error = "nothing walkable";
    return nullptr;
  }
  return nav;
}

}  // namespace zf
