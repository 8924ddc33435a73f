// A terrain as a scene file writes it: its surface is the MeshCollider's, so casts, bodies and
// the navigation mesh follow it; a bad height list refuses the scene; headless, nothing is made
// for drawing.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "NavFixture.h"
#include "core/physics/Physics.h"
#include "core/render/MeshRenderer.h"
#include "core/render/Terrain.h"
#include "core/scene/LoadError.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"

namespace zf::test {
namespace {

using TerrainTest = NavTest;

float flatDistance(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// A hill 2 high in the middle of a 20 x 20 field that starts at (-10, 0, -10).
Json hill(const std::string& heights) {
  return Json::parse(R"({"objects": [
    {"name": "Ground", "position": [-10, 0, -10], "components": [
      {"type": "MeshRenderer"}, {"type": "MeshCollider"},
      {"type": "Terrain", "size": [20, 2, 20], "resolution": 3, "heights": )" +
                     heights + R"(}]},
    {"name": "Enemy", "position": [-8, 0, -8], "components": [
      {"type": "NavMeshAgent", "speed": 4, "stoppingDistance": 0.1}]}]})");
}

TEST_F(TerrainTest, CastsBodiesAndTheNavigationMeshFollowTheSurface) {
  SceneFile::build(world, hill("[[0, 0, 0], [0, 1, 0], [0, 0, 0]]"), "hill.json", Project{});
  ASSERT_TRUE(nav->bake());
  const Terrain& t = *world.find("Ground")->getComponent<Terrain>();
  // At the points, and between them on each cell's two triangles.
  EXPECT_FLOAT_EQ(t.heightAt(10, 10), 2);
  EXPECT_FLOAT_EQ(t.heightAt(0, 0), 0);
  EXPECT_FLOAT_EQ(t.heightAt(5, 5), 1) << "on the diagonal of the first cell";
  EXPECT_FLOAT_EQ(t.heightAt(7.5f, 5), 1) << "below it";
  EXPECT_FLOAT_EQ(t.heightAt(2.5f, 5), 0.5f) << "above it";
  EXPECT_FLOAT_EQ(t.heightAt(-5, 30), 0) << "clamped to the field";
  for (const Vec2 p : {Vec2(0, 0), Vec2(-5, -5), Vec2(2.5f, 0), Vec2(-2.5f, 3), Vec2(6, -7)}) {
    RaycastHit hit;
    ASSERT_TRUE(engine.physics().raycast({p.x, 10, p.y}, {0, -1, 0}, hit)) << p.x << ", " << p.y;
    EXPECT_NEAR(hit.point.y, t.heightAt(p.x + 10, p.y + 10), 1e-3f) << p.x << ", " << p.y;
  }

  // An agent sent over the top walks up and down it.
  auto* agent = world.find("Enemy")->getComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->setDestination({7, 0, 7}));
  float highest = -1;
  for (int i = 0; i < 400 && flatDistance(agent->transform().position(), {7, 0, 7}) > 0.2f; ++i) {
    frame();
    const Vec3 p = agent->transform().position();
    EXPECT_NEAR(p.y, t.heightAt(p.x + 10, p.z + 10), 0.3f) << "within the mesh's cell height";
    highest = std::max(highest, p.y);
  }
  EXPECT_GT(highest, 1.5f) << "over the top";
  EXPECT_LT(flatDistance(agent->transform().position(), {7, 0, 7}), 0.2f);

  // Headless: no drawing mesh.
  EXPECT_FALSE(world.find("Ground")->getComponent<MeshRenderer>()->mesh);
}

TEST_F(TerrainTest, ABadHeightListRefusesTheScene) {
  for (const char* heights :
       {"[[0, 0, 0], [0, 1, 0]]", "[[0, 0, 0], [0, 1], [0, 0, 0]]",
        "[[0, 0, 0], [0, 1.5, 0], [0, 0, 0]]", "[[0, 0, 0], [0, -1, 0], [0, 0, 0]]"}) {
    EXPECT_THROW(SceneFile::build(world, hill(heights), "hill.json", Project{}), LoadError)
        << heights;
  }
}

}  // namespace
}  // namespace zf::test
