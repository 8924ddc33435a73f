/*
 * Checks mesh geometry at three levels: the primitive builders, the shared standard shapes, and
 * meshes described in an asset file. expectWellFormed() holds the rules any mesh must keep to be
 * drawn, and the table of shapes is run through it before sizes are compared. Further tests pin
 * what those general rules cannot see, such as which way a flat shape faces. The asset test writes
 * its own meshes.json to a temporary folder, good and bad entries together, and reads it back
 * through AssetLibrary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "RenderTestWorld.h"
#include "core/math/Math.h"
#include "core/render/MeshPrimitives.h"
#include "core/scene/Assets.h"
#include "support/TempDir.h"

namespace zf {
namespace {

// Indices in range, unit normals, and every triangle facing the way its vertex normals say (a
// wrong winding is culled away by the renderer).
void expectWellFormed(const Mesh& m) {
  // A failed ASSERT leaves only this helper, so the caller's loop still goes on to its next shape.
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  ASSERT_GT(m.triangleCount(), 0);
  for (const Vec3& n : m.normals)
    ASSERT_NEAR(math::magnitude(n), 1, 1e-4f);
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    // This has to come before the positions are read, as an index past the end would read outside
    // the vector.
    ASSERT_LT(std::max({a, b, c}), m.positions.size());
    // The cross product of two edges points to the side from which a, b, c run counter to its
    // reverse, and its length is twice the area, so zero means the triangle has collapsed to a
    // line or point.
    const Vec3 face = math::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    ASSERT_GT(math::magnitude(face), 0) << "degenerate triangle " << t / 3;
    // Only the sign of the dot product matters, so the sum of the three normals does without
    // averaging or normalising.
    const Vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
    ASSERT_GT(math::dot(face, normal), 0) << "triangle " << t / 3 << " faces inward";
  }
}

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct ShapeCase {
  const char* name;
  Mesh mesh;
  // The expected extent of the bounds, not the arguments: a sphere of radius 0.5 has size 1 on
  // each axis.
  Vec3 size;
};

TEST(MeshTest, PrimitivesAreWellFormedAndSizedAsAsked) {
  // A capsule's height includes its round ends, so it cannot be less than a ball's diameter:
  // radius 1 with height 1 comes out 2 high. The same holds for a tapered one whose small ball
  // lies inside the large: radii 1 and 0.2 at height 1.2 put both centres at the same height, and
  // only the ball of size 2 is left.
  const ShapeCase cases[] = {
      {"box", primitives::box({2, 3, 4}), {2, 3, 4}},
      {"sphere", primitives::sphere(0.5f, 24, 16), {1, 1, 1}},
      {"capsule", primitives::capsule(0.5f, 2, 24, 16), {1, 2, 1}},
      {"short capsule", primitives::capsule(1, 1, 12, 8), {2, 2, 2}},
      {"tapered capsule", primitives::taperedCapsule(0.4f, 0.2f, 2, 16, 8), {0.8f, 2, 0.8f}},
      {"tapered capsule, top end larger",
       primitives::taperedCapsule(0.1f, 0.3f, 1, 12, 6),
       {0.6f, 1, 0.6f}},
      {"tapered capsule, one ball inside the other",
       primitives::taperedCapsule(1, 0.2f, 1.2f, 12, 6),
       {2, 2, 2}},
      {"cylinder", primitives::cylinder(0.5f, 2, 32), {1, 2, 1}},
      {"plane", primitives::plane({10, 6}, 4), {10, 0, 6}},
      {"quad", primitives::quad({1, 2}), {1, 2, 0}},
      {"terrain",
       primitives::terrain({50, 8, 40}, 9, primitives::noiseHeights(9, 3, 2, 2)),
       {50, 0, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectWellFormed(c.mesh);
    if (std::string(c.name) == "terrain") {
      // Terrain heights come from noise, so the y extent given in the table is not compared.
      EXPECT_NEAR(c.mesh.bounds.size().x, c.size.x, 1e-3f);
      EXPECT_NEAR(c.mesh.bounds.size().z, c.size.z, 1e-3f);
      // Terrain starts at the origin instead of being centred on it. The y value is compared with
      // itself, so only x and z count here.
      EXPECT_EQ(c.mesh.bounds.min, Vec3(0, c.mesh.bounds.min.y, 0));
    } else {
      expectNear(c.mesh.bounds.size(), c.size, 1e-3f);
      expectNear(c.mesh.bounds.center(), {0, 0, 0}, 1e-3f);
    }
  }
}

TEST(MeshTest, ATaperedCapsulesSideLeansTowardItsSmallerEnd) {
  // Height 2 puts the ball centres at -1 + 0.4 = -0.6 and 1 - 0.2 = 0.8, which are 1.4 apart.
  const Mesh limb = primitives::taperedCapsule(0.4f, 0.2f, 2, 16, 8);
  int side = 0;
  for (std::size_t i = 0; i < limb.positions.size(); ++i) {
    const Vec3 p = limb.positions[i], n = limb.normals[i];
    // The seam rows, where the cone touches the balls (centres at 0.8 and -0.6): there the
    // normals lean by sin = (0.4 - 0.2) / 1.4 between the centres.
    const float lean = 0.2f / 1.4f;
    // A cone touches a ball at its centre plus radius times lean, here at y = 0.829 above and y =
    // -0.543 below.
    if (std::abs(p.y - (0.8f + 0.2f * lean)) < 1e-3f ||
        std::abs(p.y - (-0.6f + 0.4f * lean)) < 1e-3f) {
      ++side;
      EXPECT_NEAR(n.y, lean, 1e-3f) << p.y;
    }
  }
  // Without this the test would pass if no vertex lay on a seam row.
  EXPECT_GT(side, 0);
}

TEST(MeshTest, FlatShapesFaceTheWayTheGameExpects) {
  for (const Vec3& n : primitives::plane({10, 10}, 2).normals)
    EXPECT_EQ(n, vec3::up);
  // A decal turned from the back axis onto a wall's normal must show its front.
  for (const Vec3& n : primitives::quad({1, 1}).normals)
    EXPECT_EQ(n, vec3::back);
}

TEST(MeshTest, TerrainTakesItsHeightsAndTiltsItsNormalsAwayFromTheRise) {
  // Two by two vertices, rising along +X.
  const Mesh m = primitives::terrain({10, 4, 10}, 2, {0, 1, 0, 1});
  EXPECT_FLOAT_EQ(m.positions[1].y, 4);
  EXPECT_FLOAT_EQ(m.positions[0].y, 0);
  for (const Vec3& n : m.normals) {
    EXPECT_LT(n.x, 0);
    EXPECT_GT(n.y, 0);
    EXPECT_NEAR(n.z, 0, 1e-6f);
  }
  // Noise heights stay in [0, 1] and repeat for a seed.
  const auto h = primitives::noiseHeights(17, 9, 3, 3);
  // The second argument is the seed: 9 repeats the heights, 10 changes them.
  EXPECT_EQ(h, primitives::noiseHeights(17, 9, 3, 3));
  EXPECT_NE(h, primitives::noiseHeights(17, 10, 3, 3));
  for (float v : h) {
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 1);
  }
}

TEST(MeshTest, StandardShapesForCodeAreSharedAndNamed) {
  // Comparing the pointers shows that a second call hands out the same mesh and not an equal copy.
  const auto quad = Mesh::primitive(PrimitiveType::Quad);
  EXPECT_EQ(quad, Mesh::primitive(PrimitiveType::Quad));
  EXPECT_EQ(quad->name, "Quad");
  expectNear(Mesh::primitive(PrimitiveType::Cylinder)->bounds.size(), {1, 2, 1}, 1e-3f);
}

struct BadMesh {
  // The JSON of one mesh entry.
  const char* description;
  // Text the error must contain; the rest of its wording is free to change.
  const char* fragment;
};

TEST(MeshAssetTest, DescriptionsMakeMeshesAndBadOnesNameTheMesh) {
  const test::TempDir tmp("zf-mesh-assets");
  const auto root = tmp.path();
  std::filesystem::create_directories(root / "assets");
  const BadMesh bad[] = {
      {R"({"primitive": "cone"})", "primitive: expected box"},
      {R"({"size": [1, 1, 1]})", "primitive"},
      {R"({"primitive": "box", "size": [1, 0, 1]})", "size"},
      {R"({"primitive": "sphere", "radius": 1, "colour": "red"})", "colour: unknown key"},
      {R"({"primitive": "sphere", "segments": 2})", "segments"},
      {R"({"primitive": "terrain", "resolution": 2, "heights": [[0, 1], [0]]})", "heights[1]"},
      {R"({"primitive": "terrain", "resolution": 2, "heights": [[0, 1], [0, 2]]})", "[0, 1]"},
  };
  Json file = Json::object();
  file["Pillar"] = Json::parse(R"({"primitive": "cylinder", "radius": 1, "height": 6})");
  for (std::size_t i = 0; i < std::size(bad); ++i)
    file["bad" + std::to_string(i)] = Json::parse(bad[i].description);
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the library is made.
  std::ofstream(root / "assets" / "meshes.json") << file.dump();
  AssetLibrary assets(root.string());

  // The good entry loads although its neighbours in the file are bad.
  const auto pillar = assets.get<Mesh>("Pillar");
  EXPECT_EQ(pillar->name, "Pillar");
  expectNear(pillar->bounds.size(), {2, 6, 2}, 1e-3f);
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    SCOPED_TRACE(bad[i].description);
    const std::string name = "bad" + std::to_string(i);
    try {
      assets.get<Mesh>(name);
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      const std::string what = e.what();
      // The message leads with the file and the mesh name, so the author of the content can find
      // the entry.
      EXPECT_TRUE(what.starts_with((root / "assets" / "meshes.json").string() + ": " + name + ": "))
          << what;
      EXPECT_NE(what.find(bad[i].fragment), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace zf
