#pragma once
// The baked navigation mesh cached on disk, so a level is baked once per content change.
// A file per bake input: <folder>/navmesh-<key>.bin, the key a hash of the walkable geometry,
// the links and the settings that shape the mesh. The file holds the Detour tiles as baked and
// a checksum of all of it; a file that does not check out (wrong key, short, corrupt, another
// format) is baked anew and rewritten, never used.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/nav/NavServer.h"

class dtNavMesh;

namespace zf {

// The key of a bake input: equal inputs give equal keys on every run and machine.
std::uint64_t navBakeKey(const NavBuildInput& input, const NavSettings& settings);

// The mesh from `folder`'s cache file for this input, else baked (bakeNavMesh) and written
// there. Null only when the bake fails (the reason in `error`); an unwritable folder costs the
// cache, not the mesh.
dtNavMesh* cachedNavMesh(const std::filesystem::path& folder, const NavBuildInput& input,
                         const NavSettings& settings, std::string& error);

// The cache file's name for a key, and reading / writing one mesh (for tests).
std::filesystem::path navCacheFile(const std::filesystem::path& folder, std::uint64_t key);
dtNavMesh* readNavCache(const std::filesystem::path& file, std::uint64_t key);
// The checksum a file ends with, of the `n` bytes before it.
std::uint64_t navCacheChecksum(const unsigned char* p, std::size_t n);
bool writeNavCache(const std::filesystem::path& file, std::uint64_t key, const dtNavMesh& mesh);

}  // namespace zf
