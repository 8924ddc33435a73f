// Ray and sphere casts against a small fixed scene: masks, triggers, child colliders of a body,
// the closest of several hits, the maximum distance and the sphere's radius.
#include <cmath>

#include "PhysicsFixture.h"

namespace zf::test {
namespace {

using QT = QueryTriggerInteraction;

// Runs ray and sphere casts against one scene, rebuilt for each test: four walls in a row along
// +Z, a soldier whose body owns a child shield, and a pole. A table covers the combinations of
// mask, trigger choice, distance and radius. The other tests change the scene or a setting, then
// repeat a ray along the walls or at the soldier and look at which object now comes first.
class CastTest : public PhysicsTest {
 protected:
  CastTest() {
    ground();
    // Along +Z from (0, 1, 0): faces at z = 1.5 (trigger), 2.5 (layer 2), 3.5 (layer 10), 4.5.
    box("Trigger", {0, 1, 2}, {4, 4, 1}, 0, true);
    // The walls are 1 thick with centres 1 apart, so each starts where the one before ends. A
    // wrongly filtered wall therefore changes both the name and the distance of the hit.
    box("IgnoreWall", {0, 1, 3}, {4, 4, 1}, 2);
    box("Layer10Wall", {0, 1, 4}, {4, 4, 1}, 10);
    box("Wall", {0, 1, 5}, {4, 4, 1});

    // A kinematic soldier: capsule on the root, a shield on a child in front of it.
    SceneObject& soldier = object("Soldier", {10, 0, 0});
    soldier.tag = "Enemy";
    soldierBody = &soldier.addComponent<Rigidbody>();
    soldierBody->setIsKinematic(true);
    auto& capsule = soldier.addComponent<CapsuleCollider>();
    // The capsule spans y = 0 to 1.8 and its straight side runs from 0.3 to 1.5. Rays at y = 0.3
    // and y = 1 both meet it at z = -0.3.
    capsule.setCenter({0, 0.9f, 0});
    capsule.setRadius(0.3f);
    capsule.setHeight(1.8f);
    // The position is in world space although the shield has a parent. Its front is at z = -1.1
    // and its lower edge at y = 0.5, so a ray at y = 0.3 passes beneath it.
    SceneObject& shield = object("Shield", {10, 1, -1}, &soldier.transform());
    shield.tag = "Shield";
    box(shield, {1, 1, 0.2f});

    // A round pole of radius 0.2 whose axis is 0.6 beside the line x = 20.6 (round, because
    // box edges are rounded by the simulation's collision margin).
    auto& pole = object("Pole", {20, 1, 5}).addComponent<CapsuleCollider>();
    pole.setRadius(0.2f);
    pole.setHeight(4);
  }
  Rigidbody* soldierBody = nullptr;
};

struct CastCase {
  const char* name;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  // A set bit lets that layer be hit. -1029 is ~(4 + 1024), every bit but 2 and 10.
  int mask;
  QT triggers;
  float radius;        // 0: a ray
  const char* expect;  // the hit object, or null for no hit
  float distance;
};

TEST_F(CastTest, TableOfCasts) {
  const float inf = math::kInfinity;
  const int deflt = Physics::kDefaultRaycastLayers;
  // Distances run from the origin to the hit, and for a sphere to its centre on touching. Sphere
  // 0.5 and pole 0.2 reach 0.7, more than the 0.6 offset, so they touch sqrt(0.49 - 0.36) = 0.36
  // before z = 5, at about 4.64; sphere 0.3 reaches only 0.5 and passes. The grounded probe starts
  // at y = 0.6 with radius 0.3, so it sinks 0.3 to the ground. From inside the capsule at z = 0,
  // the shield's back is at -0.9.
  const CastCase cases[] = {
      {"default mask skips layer 2, hits the trigger first",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       deflt,
       QT::UseGlobal,
       0,
       "Trigger",
       1.5f},
      {"triggers ignored: the layer-10 wall",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       deflt,
       QT::Ignore,
       0,
       "Layer10Wall",
       3.5f},
      {"-1029 skips layers 2 and 10",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       -1029,
       QT::Ignore,
       0,
       "Wall",
       4.5f},
      {"-1029 still sees the trigger when asked",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       -1029,
       QT::Collide,
       0,
       "Trigger",
       1.5f},
      {"every layer: the closest, on layer 2",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       -1,
       QT::Ignore,
       0,
       "IgnoreWall",
       2.5f},
      {"a direction need not be unit length",
       {0, 1, 0},
       {0, 0, 7},
       inf,
       -1,
       QT::Ignore,
       0,
       "IgnoreWall",
       2.5f},
      {"mask of layer 10 only",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       1 << 10,
       QT::Ignore,
       0,
       "Layer10Wall",
       3.5f},
      {"a surface exactly at the maximum distance is not hit",
       {0, 1, 0},
       {0, 0, 1},
       4.5f,
       -1029,
       QT::Ignore,
       0,
       nullptr,
       0},
      {"just beyond it is", {0, 1, 0}, {0, 0, 1}, 4.51f, -1029, QT::Ignore, 0, "Wall", 4.5f},
      {"too short", {0, 1, 0}, {0, 0, 1}, 1.4f, -1, QT::Collide, 0, nullptr, 0},
      {"the child's shield", {10, 1, -5}, {0, 0, 1}, inf, deflt, QT::UseGlobal, 0, "Shield", 3.9f},
      {"the body's own capsule below the shield",
       {10, 0.3f, -5},
       {0, 0, 1},
       inf,
       deflt,
       QT::UseGlobal,
       0,
       "Soldier",
       4.7f},
      {"a ray from inside the capsule skips it",
       {10, 1, 0},
       {0, 0, -1},
       inf,
       deflt,
       QT::UseGlobal,
       0,
       "Shield",
       0.9f},
      {"the grounded probe: a sphere starting in the soldier's own capsule finds the ground",
       {10, 0.6f, 0},
       {0, -1, 0},
       0.9f,
       deflt,
       QT::UseGlobal,
       0.3f,
       "Ground",
       0.3f},
      {"zero direction hits nothing", {0, 1, 0}, {0, 0, 0}, inf, -1, QT::Collide, 0, nullptr, 0},
      {"sphere wider than the gap touches the pole",
       {20.6f, 1, 0},
       {0, 0, 1},
       inf,
       deflt,
       QT::UseGlobal,
       0.5f,
       "Pole",
       5 - std::sqrt(0.7f * 0.7f - 0.6f * 0.6f)},
      {"narrower sphere passes it",
       {20.6f, 1, 0},
       {0, 0, 1},
       inf,
       deflt,
       QT::UseGlobal,
       0.3f,
       nullptr,
       0},
      {"sphere along the walls, triggers ignored",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       -1029,
       QT::Ignore,
       0.25f,
       "Wall",
       4.25f},
      {"sphere sees the trigger by default",
       {0, 1, 0},
       {0, 0, 1},
       inf,
       deflt,
       QT::UseGlobal,
       0.25f,
       "Trigger",
       1.25f},
  };
  for (const CastCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool got = c.radius > 0
                         ? engine.physics().sphereCast(c.origin, c.radius, c.direction, hit,
                                                       c.maxDistance, c.mask, c.triggers)
                         : engine.physics().raycast(c.origin, c.direction, hit, c.maxDistance,
                                                    c.mask, c.triggers);
    // For a row that expects no hit the distance is never read, so its 0 is only a filler.
    if (!c.expect) {
      EXPECT_FALSE(got) << "hit " << (hit.object() ? hit.object()->name : "?");
      continue;
    }
    // A miss here ends the whole table, since the checks below need a valid hit; a wrong name or
    // distance lets the later rows run.
    ASSERT_TRUE(got);
    ASSERT_NE(hit.object(), nullptr);
    EXPECT_EQ(hit.object()->name, c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
  }
}

// The soldier's body is on the parent, so the hit must keep two owners apart: tag and transform
// come from the shield that was struck, the rigid body from the soldier.
TEST_F(CastTest, HitOnAChildColliderNamesItsTagTransformAndTheBody) {
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().raycast({10, 1, -5}, {0, 0, 1}, hit));
  EXPECT_TRUE(hit.compareTag("Shield"));
  EXPECT_EQ(hit.transform(), &world.find("/Soldier/Shield")->transform());
  EXPECT_EQ(hit.rigidbody.get(), soldierBody);
  EXPECT_EQ(hit.collider->attachedRigidbody(), soldierBody);
  EXPECT_NEAR(hit.point.z, -1.1f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);

  // The same hit is filled again on purpose: the body left by the first cast must be cleared when
  // a static wall is struck.
  ASSERT_TRUE(engine.physics().raycast({0, 1, 0}, {0, 0, 1}, hit, 100, -1029, QT::Ignore));
  EXPECT_FALSE(hit.rigidbody) << "a static collider has no rigid body";
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 1, 1e-5f);
}

TEST_F(CastTest, AHitKeptInAFieldEmptiesOnceTheColliderIsFreed) {
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().raycast({0, 1, 0}, {0, 0, 1}, hit, 100, -1029, QT::Ignore));
  world.destroy(*world.find("Wall"));
  // The frame lets the destruction complete before the hit is read. After it the collider
  // reference is empty, while the point, a plain value, still holds.
  frame();
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(hit.object(), nullptr);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_FALSE(engine.physics().raycast({0, 1, 0}, {0, 0, 1}, 100, -1029, QT::Ignore));
}

TEST_F(CastTest, MovingToAnotherLayerTakesEffectForQueriesAtOnce) {
  // No step or frame runs between a layer change and the next cast. With Wall on layer 2, nothing
  // is left for this ray, as the mask also skips layers 2 and 10 and the trigger is ignored.
  world.find("Wall")->setLayer(2);
  EXPECT_FALSE(engine.physics().raycast({0, 1, 0}, {0, 0, 1}, 100, -1029, QT::Ignore));
  world.find("IgnoreWall")->setLayer(0);
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().raycast({0, 1, 0}, {0, 0, 1}, hit, 100, -1029, QT::Ignore));
  EXPECT_EQ(hit.object()->name, "IgnoreWall");
  // A child collider's layer counts on its own, though it is part of the soldier's body.
  world.find("/Soldier/Shield")->setLayer(2);
  // The default mask now skips the shield, so the ray goes on to the capsule behind it.
  ASSERT_TRUE(engine.physics().raycast({10, 1, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name, "Soldier");
}

TEST_F(CastTest, TheGlobalTriggerChoiceAppliesToQueriesThatLeaveItOpen) {
  // The first cast leaves its trigger choice at the default and so follows this setting. The
  // second asks for Collide and overrides it.
  engine.physics().setQueriesHitTriggers(false);
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name, "Layer10Wall");
  ASSERT_TRUE(engine.physics().raycast({0, 1, 0}, {0, 0, 1}, hit, 100,
                                       Physics::kDefaultRaycastLayers, QT::Collide));
  EXPECT_EQ(hit.object()->name, "Trigger");
}

// Each change takes away the nearest remaining hit, so the same ray reaches one wall deeper.
// IgnoreWall never shows, as the default mask skips its layer.
TEST_F(CastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  world.find("Trigger")->getComponent<BoxCollider>()->setEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name, "Layer10Wall");
  world.find("Layer10Wall")->setActive(false);
  ASSERT_TRUE(engine.physics().raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name, "Wall");
}

TEST_F(CastTest, NothingIsHitWithoutAServer) {
  // With the server gone the engine's queries must still be callable. The mask of -1 admits every
  // layer, so a false result cannot come from filtering.
  physics.reset();
  EXPECT_FALSE(engine.physics().raycast({0, 1, 0}, {0, 0, 1}, 100, -1));
  RaycastHit hit;
  EXPECT_FALSE(engine.physics().sphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit, 100, -1));
}

}  // namespace
}  // namespace zf::test
