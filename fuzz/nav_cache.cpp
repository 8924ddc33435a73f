// The navigation cache (<data dir>/cache/navmesh-KEY.bin): a file is used only when every part of
// it checks out, else it is baked anew; never a crash, an overread or a query gone astray. The
// input is a file's body: the target appends its checksum and reads the key from it, so the
// mutations reach the tiles, as a file made by hand would.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "core/log/Log.h"
#include "platform/detour/NavCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = [] {
    zf::Log::setSink([](zf::LogLevel, std::string_view) {});
    return "/tmp/zf-fuzz-nav-cache-" + std::to_string(::getpid());
  }();
  std::uint64_t key = 0;  // after the magic and the format
  if (size >= 20) std::memcpy(&key, data + 12, sizeof key);
  const std::uint64_t sum = zf::navCacheChecksum(data, size);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
  }
  dtNavMesh* mesh = zf::readNavCache(file, key);
  if (!mesh) return 0;
  // What the game asks of a mesh: the nearest polygon, a path and a ray over it.
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (query && dtStatusSucceed(query->init(mesh, 256))) {
    dtQueryFilter filter;
    const float ext[3] = {50, 50, 50};
    const float a[3] = {-5, 0, -5}, b[3] = {5, 0, 5};
    dtPolyRef ra = 0, rb = 0;
    float pa[3], pb[3];
    query->findNearestPoly(a, ext, &filter, &ra, pa);
    query->findNearestPoly(b, ext, &filter, &rb, pb);
    if (ra && rb) {
      dtPolyRef path[64];
      int n = 0;
      query->findPath(ra, rb, pa, pb, &filter, path, &n, 64);
      float straight[64 * 3];
      int m = 0;
      if (n > 0) query->findStraightPath(pa, pb, path, n, straight, nullptr, nullptr, &m, 64);
      float t = 0, normal[3];
      query->raycast(ra, pa, pb, &filter, &t, normal, path, &n, 64);
      float h = 0;
      query->getPolyHeight(ra, pa, &h);
    }
  }
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
  return 0;
}
