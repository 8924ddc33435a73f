#include "platform/detour/NavCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/Log.h"
#include "platform/detour/DetourBuild.h"

namespace zf {

namespace {

constexpr char kMagic[8] = {'Z', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Far above any level's mesh (a few MiB); a larger file is not ours.
constexpr std::uint64_t kMaxCacheBytes = 256ull << 20;

// The narrowest tile a bake makes (16 cells of 0.001 units): a query walks every tile in its box.
constexpr float kMinTileWidth = 0.016f;

// Raised whenever the bake or this layout changes, so older files read as stale.
constexpr std::uint32_t kFormat = 1;

// FNV-1a, 64 bits: stable across runs and machines (the key is a file name).
struct Hash {
  std::uint64_t h = 14695981039346656037ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  // Hashes the raw memory of the value, so it suits plain types without padding; padding bytes
  // could differ between equal values. Structs are therefore fed in field by field.
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
};

std::uint64_t checksum(const unsigned char* p, std::size_t n) {
  Hash h;
  h.bytes(p, n);
  return h.h;
}

void append(std::vector<unsigned char>& out, const void* p, std::size_t n) {
  const std::size_t at = out.size();
  out.resize(at + n);
  std::memcpy(out.data() + at, p, n);
}
template <class T>
void put(std::vector<unsigned char>& out, const T& v) {
  append(out, &v, sizeof v);
}

// Reads in order from a buffer; fails once anything runs past its end.
struct Cursor {
  const unsigned char* p;
  std::size_t left;
  template <class T>
  bool get(T& v) {
    if (left < sizeof v) return false;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    left -= sizeof v;
    return true;
  }
};

// Coordinates within a million units of the origin, far beyond any level: their squared
// distances stay finite, which Detour's nearest-point search needs to find any edge.
bool finite(const float* v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (!(std::fabs(v[i]) <= 1e6f)) return false;
  return true;
}

std::size_t align4(std::size_t n) {
  return (n + 3) & ~std::size_t(3);
}

// Detour takes a tile's counts, offsets and indices as they are: a tile read from a file is used
// only when its parts fit in it and every index stays inside the tile (what a bake makes).
bool tileIsSound(const unsigned char* data, std::size_t size) {
  dtMeshHeader h;
  if (size < sizeof h) return false;
  std::memcpy(&h, data, sizeof h);
  constexpr int kMaxCount = 1 << 20;
  for (const int n :
       {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
        h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase})
    if (n < 0 || n > kMaxCount) return false;
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.maxLinkCount == 0 ||
      h.offMeshBase > h.polyCount || h.offMeshConCount > h.polyCount - h.offMeshBase ||
      h.detailMeshCount < h.offMeshBase || !finite(h.bmin, 3) || !finite(h.bmax, 3) ||
      !(h.bvQuantFactor > 0) || !std::isfinite(h.walkableHeight) ||
      !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
    return false;
  // The bounding tree's 16-bit cells cover the tile's box.
  for (int k = 0; k < 3; ++k)
    if (!(h.bmin[k] <= h.bmax[k]) || !(h.bvQuantFactor * (h.bmax[k] - h.bmin[k]) <= 65535))
      return false;
  const auto n = [](int count) { return static_cast<std::size_t>(count); };
  std::size_t at = align4(sizeof h);
  auto part = [&](std::size_t bytes) {
    const unsigned char* p = data + at;
    at += align4(bytes);
    return p;
  };
  const auto* verts = reinterpret_cast<const float*>(part(12 * n(h.vertCount)));
  const auto* polys = reinterpret_cast<const dtPoly*>(part(sizeof(dtPoly) * n(h.polyCount)));
  part(sizeof(dtLink) * n(h.maxLinkCount));
  const auto* details =
      reinterpret_cast<const dtPolyDetail*>(part(sizeof(dtPolyDetail) * n(h.detailMeshCount)));
  const auto* detailVerts = reinterpret_cast<const float*>(part(12 * n(h.detailVertCount)));
  const unsigned char* detailTris = part(4 * n(h.detailTriCount));
  const auto* nodes = reinterpret_cast<const dtBVNode*>(part(sizeof(dtBVNode) * n(h.bvNodeCount)));
  const auto* cons = reinterpret_cast<const dtOffMeshConnection*>(
      part(sizeof(dtOffMeshConnection) * n(h.offMeshConCount)));
  // Nothing is read through these until the parts are known to fit.
  if (at > size || !finite(verts, 3 * n(h.vertCount)) ||
      !finite(detailVerts, 3 * n(h.detailVertCount)))
    return false;
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = polys[i];
    const bool link = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
    if (link != (i >= h.offMeshBase) || (link ? p.vertCount != 2 : p.vertCount < 3) ||
        p.vertCount > DT_VERTS_PER_POLYGON)
      return false;
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return false;
      if (p.neis[j] && !(p.neis[j] & DT_EXT_LINK) && p.neis[j] > h.polyCount) return false;
    }
    if (link) continue;
    // A ground polygon's height and nearest point come from its detail triangles: one at least.
    const dtPolyDetail& d = details[i];
    if (d.triCount == 0 || std::size_t(d.vertBase) + d.vertCount > n(h.detailVertCount) ||
        std::size_t(d.triBase) + d.triCount > n(h.detailTriCount))
      return false;
    bool boundary = false;  // the nearest point outside it lies on such an edge
    for (std::size_t t = d.triBase; t < std::size_t(d.triBase) + d.triCount; ++t)
      for (std::size_t k = 0; k < 3; ++k) {
        if (detailTris[4 * t + k] >= p.vertCount + d.vertCount) return false;
        boundary = boundary || ((detailTris[4 * t + 3] >> (2 * k)) & DT_DETAIL_EDGE_BOUNDARY);
      }
    if (!boundary) return false;
  }
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const int next = nodes[i].i;
    if (next >= 0 ? next >= h.polyCount : next < -(h.bvNodeCount - i)) return false;
  }
  for (int i = 0; i < h.offMeshConCount; ++i)
    if (cons[i].poly >= h.polyCount || !finite(cons[i].pos, 6) || !std::isfinite(cons[i].rad))
      return false;
  return true;
}

}  // namespace

// Any new setting or link field that affects the bake has to be added here, or an outdated file
// would be accepted. A link's source is left out, as it is not part of the mesh.
std::uint64_t navBakeKey(const NavBuildInput& in, const NavSettings& s) {
  Hash h;
  h.value(kFormat);
  // The settings that shape the mesh (not the thread count nor the agent capacity).
  for (const float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize,
                        s.cellHeight, s.minRegionArea, s.mergeRegionArea, s.maxEdgeLength,
                        s.maxSimplificationError, s.detailSampleDistance, s.detailSampleMaxError})
    h.value(f);
  h.value(s.tileSize);
  h.value(s.layerMask);
  const std::uint64_t nv = in.vertices.size(), nt = in.triangles.size(), nl = in.links.size();
  // Each count goes in before its array, so that values moving from one array to the next cannot
  // produce the same run of bytes.
  h.value(nv);
  for (const Vec3& v : in.vertices) {
    h.value(v.x);
    h.value(v.y);
    h.value(v.z);
  }
  h.value(nt);
  if (nt) h.bytes(in.triangles.data(), nt * sizeof(int));
  h.value(nl);
  for (const NavLinkDesc& l : in.links) {
    for (const float f : {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z, l.radius})
      h.value(f);
    // Widened to int so the number of bytes hashed does not depend on the size of bool or the
    // enum.
    h.value(static_cast<int>(l.biDirectional));
    h.value(static_cast<int>(l.type));
    h.value(l.area);
  }
  return h.h;
}

std::uint64_t navCacheChecksum(const unsigned char* p, std::size_t n) {
  return checksum(p, n);
}

std::filesystem::path navCacheFile(const std::filesystem::path& folder, std::uint64_t key) {
  char name[40];
  // Sixteen hex digits padded with zeros: key 255 gives navmesh-00000000000000ff.bin. The name
  // takes 28 characters and its end mark, so it fits.
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return folder / name;
}

// Layout: magic, format, key, dtNavMeshParams, tile count, (size, bytes) per tile, then the
// checksum of everything before it.
bool writeNavCache(const std::filesystem::path& file, std::uint64_t key, const dtNavMesh& mesh) {
  std::vector<unsigned char> out;
  append(out, kMagic, sizeof kMagic);
  put(out, kFormat);
  put(out, key);
  put(out, *mesh.getParams());
  std::uint32_t count = 0;
  // The same test as in the loop below, so the count equals the number of tiles written; the
  // reader refuses a file where they differ.
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh.getTile(i); t && t->header && t->data) ++count;
  put(out, count);
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (!t || !t->header || !t->data) continue;
    put(out, static_cast<std::uint32_t>(t->dataSize));
    append(out, t->data, static_cast<std::size_t>(t->dataSize));
  }
  // The sum is computed before put makes the buffer longer, so it does not cover itself.
  put(out, checksum(out.data(), out.size()));

  // Written aside and renamed over, so a reader never sees half a file.
  std::error_code ec;
  // A failure here is not checked, because opening the file then fails as well and the flush below
  // reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path part = file.string() + ".part";
  {
    // The inner block closes the stream before the rename, which Windows may refuse for an open
    // file.
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f.flush()) {
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec) std::filesystem::remove(part, ec);
  return !ec;
}

// The whole file when it is a regular one of at most kMaxCacheBytes; a FIFO, a device, a folder
// or a link to one of them reads as nothing, without waiting.
bool readCacheFile(const std::filesystem::path& file, std::vector<unsigned char>& out) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
            static_cast<std::uint64_t>(st.st_size) <= kMaxCacheBytes;
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (ok && got < out.size()) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return ok;
}

dtNavMesh* readNavCache(const std::filesystem::path& file, std::uint64_t key) {
  std::vector<unsigned char> in;
  if (!readCacheFile(file, in)) return nullptr;
  if (in.size() < sizeof kMagic + sizeof(std::uint64_t)) return nullptr;
  const std::size_t body = in.size() - sizeof(std::uint64_t);
  std::uint64_t sum = 0;
  std::memcpy(&sum, in.data() + body, sizeof sum);
  if (sum != checksum(in.data(), body) || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0)
    return nullptr;
  Cursor c{in.data() + sizeof kMagic, body - sizeof kMagic};
  std::uint32_t format = 0, count = 0;
  std::uint64_t stored = 0;
  dtNavMeshParams params{};
  // At most the tiles and polygons a bake makes (a 32-bit polygon reference holds both).
  if (!c.get(format) || format != kFormat || !c.get(stored) || stored != key || !c.get(params) ||
      params.maxTiles < 1 || params.maxTiles > (1 << 14) || params.maxPolys < 1 ||
      static_cast<std::int64_t>(params.maxTiles) * params.maxPolys > (1 << 22) ||
      !finite(params.orig, 3) || !(params.tileWidth >= kMinTileWidth) ||
      !(params.tileHeight >= kMinTileWidth) || !std::isfinite(params.tileWidth) ||
      !std::isfinite(params.tileHeight) || !c.get(count) || count == 0 ||
      count > static_cast<std::uint32_t>(params.maxTiles))
    return nullptr;
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t size = 0;
    if (!c.get(size) || size == 0 || size > c.left) {
      dtFreeNavMesh(mesh);
      return nullptr;
    }
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) {
      dtFreeNavMesh(mesh);
      return nullptr;
    }
    std::memcpy(data, c.p, size);
    c.p += size;
    c.left -= size;
    if (!tileIsSound(data, size)) {
      dtFree(data);
      dtFreeNavMesh(mesh);
      return nullptr;
    }
    // Detour checks the tile's own magic and version.
    if (dtStatusFailed(
            mesh->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      dtFreeNavMesh(mesh);
      return nullptr;
    }
  }
  if (c.left != 0) {
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  return mesh;
}

dtNavMesh* cachedNavMesh(const std::filesystem::path& folder, const NavBuildInput& input,
                         const NavSettings& settings, std::string& error) {
  const std::uint64_t key = navBakeKey(input, settings);
  const std::filesystem::path file = navCacheFile(folder, key);
  std::error_code ec;
  const bool present = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
  if (present)
    if (dtNavMesh* mesh = readNavCache(file, key)) return mesh;
  if (present) {
    Log::warning("navigation cache " + file.string() + " is damaged: baking anew");
    // What stands there (a FIFO, a link, an empty folder) gives way to the file about to be
    // written.
    std::filesystem::remove(file, ec);
  }
  dtNavMesh* mesh = bakeNavMesh(input, settings, error);
  if (mesh && !writeNavCache(file, key, *mesh))
    Log::warning("navigation cache not written: " + file.string());
  return mesh;
}

}  // namespace zf
