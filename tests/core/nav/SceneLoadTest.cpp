// The physics and navigation components as scene files write them: fields set before they join,
// the mesh baked after the load, agents walking on it.
#include "NavFixture.h"

#include <nlohmann/json.hpp>
#include "core/physics/CapsuleCollider.h"
#include "core/physics/MeshCollider.h"
#include "core/physics/Physics.h"
#include "core/physics/SphereCollider.h"
#include "core/scene/Project.h"
#include "core/scene/SceneFile.h"

namespace zf::test {
namespace {

using SceneLoadTest = NavTest;

// The order matters: the mesh asset is registered, the scene built, then the mesh baked from the
// colliders now in the world. The checks that follow read fields back, cast rays, and finally send
// the loaded agent to the link.
TEST_F(SceneLoadTest, ComponentsLoadFromASceneAndTheMeshBakesAfterIt) {
  // A flat square at y = 0 despite the name, x -5..5 and z 20..30, as two triangles sharing the
  // diagonal 0-2. The winding makes the normals point up: (0, 0, 10) x (10, 0, 10) = (0, 100, 0).
  auto ramp = std::make_shared<TriangleMesh>();
  ramp->vertices = {{-5, 0, 20}, {-5, 0, 30}, {5, 0, 30}, {5, 0, 20}};
  ramp->triangles = {0, 1, 2, 0, 2, 3};
  engine.assets().add<TriangleMesh>("Plaza", ramp);

  const Json doc = Json::parse(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "size": [20, 1, 10],
       "material": {"dynamicFriction": 0.2, "staticFriction": 0.3, "bounciness": 0}}]},
    {"name": "Platform", "position": [0, -0.5, 12], "components": [
      {"type": "BoxCollider", "size": [6, 1, 6]}]},
    {"name": "Plaza", "components": [{"type": "MeshCollider", "sharedMesh": "Plaza"}]},
    {"name": "Jump", "components": [
      {"type": "OffMeshLink", "start": [0, 0, 4], "end": [0, 0, 10], "linkType": "DropDown",
       "biDirectional": false}]},
    {"name": "Zone", "layer": 2, "position": [5, 1, 0], "components": [
      {"type": "SphereCollider", "radius": 1.5, "isTrigger": true}]},
    {"name": "Enemy", "tag": "Enemy", "position": [-6, 0, 3], "components": [
      {"type": "Rigidbody", "mass": 70, "constraints": "FreezeRotation"},
      {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8,
       "direction": "Y"},
      {"type": "NavMeshAgent", "speed": 5, "stoppingDistance": 0.5,
       "autoTraverseOffMeshLink": false}]}
  ]})");
  Project project;
  project.tags = {"Enemy"};
  SceneFile::build(world, doc, "test.json", project);
  // The enemy's capsule sits on a body and the zone is a trigger, so neither cuts a hole in the
  // floor.
  ASSERT_TRUE(nav->bake());

  auto* body = world.find("Enemy")->getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->mass(), 70);
  EXPECT_TRUE(body->freezeRotation());
  EXPECT_TRUE(body->inSimulation());
  auto* capsule = world.find("Enemy")->getComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->attachedRigidbody(), body);
  // Extents are half sizes: 1.8 / 2 = 0.9, so the height includes the round caps.
  EXPECT_NEAR(capsule->bounds().extents.y, 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(world.find("Floor")->getComponent<BoxCollider>()->material().staticFriction,
                  0.3f);
  auto* zone = world.find("Zone")->getComponent<SphereCollider>();
  EXPECT_TRUE(zone->isTrigger());

  RaycastHit hit;
  ASSERT_TRUE(engine.physics().raycast({0, 5, 25}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object()->name, "Plaza");
  // The sphere's near side is at z = -1.5, 3.5 along the ray. The 4.5 cast below would reach it
  // too, so only the layer mask can make that one miss.
  ASSERT_TRUE(engine.physics().raycast({5, 1, -5}, {0, 0, 1}, hit, 10, -1));
  EXPECT_EQ(hit.object()->name, "Zone");
  EXPECT_FALSE(engine.physics().raycast({5, 1, -5}, {0, 0, 1}, 4.5f))
      << "layer 2 is not a default layer";

  NavMeshHit onPlaza;
  EXPECT_TRUE(engine.navigation().samplePosition({0, 0, 25}, onPlaza, 0.5f, 1))
      << "the mesh collider baked";
  auto* agent = world.find("Enemy")->getComponent<NavMeshAgent>();
  // The agent was loaded before there was a mesh, and the bake alone must put it on one: no frame
  // has run yet.
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_FLOAT_EQ(agent->speed(), 5);
  ASSERT_TRUE(agent->setDestination({0, 0, 13}));
  // The platform can be reached only over the link. With autoTraverseOffMeshLink off the agent
  // waits there instead of crossing, so the state can be observed.
  ASSERT_TRUE(runUntil([&] { return agent->isOnOffMeshLink(); }));
  EXPECT_EQ(agent->currentOffMeshLinkData().linkType, OffMeshLinkType::DropDown);
}

}  // namespace
}  // namespace zf::test
