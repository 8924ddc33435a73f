// The baked mesh cached on disk: read back when the level and settings are the same, rebaked
// when they differ or the file does not check out.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <DetourNavMesh.h>

#include <nlohmann/json.hpp>

#include "NavFixture.h"
#include "platform/detour/NavCache.h"
#include "support/TempDir.h"

namespace zf::test {
namespace {

namespace fs = std::filesystem;

class NavCacheTest : public NavTest {
 protected:
  test::TempDir temp{"zf-navcache"};
  const fs::path& dir = temp.path();

  NavCacheTest() { nav->setCacheFolder(dir); }

  // Directory order is unspecified, so taking the first entry is only meaningful while there is a
  // single file.
  std::vector<fs::path> files() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      out.push_back(e.path());
    return out;
  }

  // What the mesh answers: polygons and a few nearest points, the link's far side included.
  std::vector<float> answers() {
    std::vector<float> out{static_cast<float>(nav->polygonCount())};
    for (const Vec3 p : {Vec3(-5, 0, 0), Vec3(5, 0.5f, 3), Vec3(0, 0, 12), Vec3(18, 0, 0)}) {
      NavMeshHit hit;
      // Position is stored for misses too, which gives each point four numbers and keeps two
      // answers comparable entry by entry.
      out.push_back(engine.navigation().samplePosition(p, hit, 2, NavMesh::kAllAreas) ? 1 : 0);
      out.insert(out.end(), {hit.position.x, hit.position.y, hit.position.z});
    }
    return out;
  }
};

TEST_F(NavCacheTest, ASecondBakeOfTheSameLevelReadsTheFileAndAnswersAlike) {
  ASSERT_FALSE(dir.empty());
  buildLevel();
  ASSERT_TRUE(nav->bake());
  ASSERT_EQ(files().size(), 1u);
  const auto baked = answers();
  const auto written = fs::last_write_time(files()[0]);

  ASSERT_TRUE(nav->bake());
  EXPECT_EQ(answers(), baked);
  EXPECT_EQ(files().size(), 1u);
  // An unchanged write time shows that the second bake did not write the file again.
  EXPECT_EQ(fs::last_write_time(files()[0]), written);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_FALSE(log.contains("navigation cache"));
}

TEST_F(NavCacheTest, ChangedGeometryOrSettingsMakeAnotherKey) {
  buildLevel();
  const NavSettings s = nav->settings();
  const NavBuildInput before = NavServer::gather(world, s);
  // Adding a collider changes what gather returns, so the key has to change with it.
  block("Crate", {-6, 0.5f, 0}, {2, 1, 2});
  const NavBuildInput after = NavServer::gather(world, s);
  NavSettings wider = s;
  wider.agentRadius += 0.1f;
  NavSettings threads = s;
  threads.bakeThreads = 3;
  EXPECT_NE(navBakeKey(before, s), navBakeKey(after, s));
  EXPECT_NE(navBakeKey(before, s), navBakeKey(before, wider));
  EXPECT_EQ(navBakeKey(before, s), navBakeKey(before, threads));  // same mesh either way
  // Gathering the same world again must give the same key, or a cached file would never be found.
  EXPECT_EQ(navBakeKey(after, s), navBakeKey(NavServer::gather(world, s), s));
  ASSERT_TRUE(nav->bake());
  EXPECT_TRUE(fs::exists(navCacheFile(dir, navBakeKey(after, s))));
}

TEST_F(NavCacheTest, ABadFileIsRebakedAndRewrittenNeverUsed) {
  buildLevel();
  ASSERT_TRUE(nav->bake());
  const auto good = answers();
  const fs::path file = files()[0];
  std::vector<char> bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 200u);
  struct Row {
    const char* name;
    std::vector<char> content;
  };
  std::vector<char> flipped = bytes;
  flipped[bytes.size() / 2] ^= 0x40;
  std::vector<char> otherKey = bytes;
  otherKey[12] ^= 1;  // the key, checksum left wrong too
  // A file made by hand: one number changed, the checksum made good again. The first tile's
  // header starts at byte 56 (magic, format, key, the mesh's parameters, the tile count and
  // size), its polygons after its 100 bytes and its vertices.
  auto resealed = [&](std::size_t at, std::int32_t value, std::size_t bytesOf = 4) {
    std::vector<char> v = bytes;
    std::memcpy(v.data() + at, &value, bytesOf);
    const std::uint64_t sum =
        navCacheChecksum(reinterpret_cast<const unsigned char*>(v.data()), v.size() - 8);
    std::memcpy(v.data() + v.size() - 8, &sum, 8);
    return v;
  };
  constexpr std::size_t kTile = 56;
  std::int32_t vertCount = 0;
  std::memcpy(&vertCount, bytes.data() + kTile + 28, 4);
  const std::size_t firstPolygon = kTile + 100 + 12 * static_cast<std::size_t>(vertCount);
  std::int32_t polyCount = 0, linkCount = 0;
  std::memcpy(&polyCount, bytes.data() + kTile + 24, 4);
  std::memcpy(&linkCount, bytes.data() + kTile + 32, 4);
  const std::size_t firstDetail = firstPolygon +
                                  sizeof(dtPoly) * static_cast<std::size_t>(polyCount) +
                                  sizeof(dtLink) * static_cast<std::size_t>(linkCount);
  const Row rows[] = {
      {"a flipped byte", flipped},
      {"cut short", std::vector<char>(bytes.begin(), bytes.begin() + bytes.size() / 3)},
      {"empty", {}},
      {"another key", otherKey},
      {"room for a billion tiles", resealed(40, 1 << 30)},
      {"a tile claiming a million polygons", resealed(kTile + 24, 1000000)},
      {"a tile without room for links", resealed(kTile + 32, 0)},
      {"a polygon's corner outside its tile", resealed(firstPolygon + 4, 0xffff, 2)},
      {"a polygon without detail triangles", resealed(firstDetail + 9, 0, 1)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(r.content.data(), static_cast<std::streamsize>(r.content.size()));
    }
    log.clear();
    ASSERT_TRUE(nav->bake());
    EXPECT_TRUE(log.contains("is damaged: baking anew"));
    EXPECT_EQ(answers(), good);
    EXPECT_EQ(fs::file_size(file), bytes.size());
    dtNavMesh* reread =
        readNavCache(file, navBakeKey(NavServer::gather(world, nav->settings()), nav->settings()));
    EXPECT_NE(reread, nullptr) << "rewritten";
    dtFreeNavMesh(reread);
  }
}

// Only a regular file is read, and at most a bounded one: a folder, a FIFO (which would wait
// for a writer forever) or a link to /dev/zero (which never ends) in the cache file's place is
// rebaked over, at once.
TEST_F(NavCacheTest, ASpecialFileInPlaceOfTheCacheIsRebakedOver) {
  buildLevel();
  ASSERT_TRUE(nav->bake());
  const auto good = answers();
  const fs::path file = files()[0];
  const auto size = fs::file_size(file);
  struct Row {
    const char* name;
    void (*make)(const fs::path& file);
  };
  const Row rows[] = {
      {"an empty folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove(file);
    r.make(file);
    log.clear();
    ASSERT_TRUE(nav->bake());
    EXPECT_TRUE(log.contains("is damaged: baking anew"));
    EXPECT_EQ(answers(), good);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(fs::file_size(file), size);
  }
}

TEST_F(NavCacheTest, AnUnwritableFolderStillGivesAMesh) {
  buildLevel();
  // The proc file system takes no new folders, not even from root, so writing fails whoever runs
  // the test.
  nav->setCacheFolder("/proc/zonefall-no-such-folder");
  // The cache is only a shortcut: failing to write it is logged, and the bake still succeeds.
  EXPECT_TRUE(nav->bake());
  EXPECT_GT(nav->polygonCount(), 0u);
  EXPECT_TRUE(log.contains("navigation cache not written"));
}

}  // namespace
}  // namespace zf::test
