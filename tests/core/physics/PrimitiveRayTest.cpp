// Rays against spheres, capsules and boxes (alone and as a body's parts) are answered in closed
// form; they must agree with the physics library's own iterative answer, which stops once within
// about a centimetre of the surface (so up to a few centimetres short along a slanted ray).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "PhysicsFixture.h"
#include "platform/bullet/PrimitiveQueries.h"

namespace zf::test {
namespace {

class PrimitiveRayTest : public PhysicsTest {};

TEST_F(PrimitiveRayTest, ClosedFormHitsAgreeWithTheLibrary) {
  struct Shape {
    const char* name;
    Vec3 at;
    Vec3 euler;
    float reach;  // rays aimed within this of the centre pass through the inside
  };
  const Shape shapes[] = {{"sphere", {0, 5, 0}, {0, 0, 0}, 0.5f},
                          {"capsule along y", {10, 5, 0}, {20, 30, 10}, 0.25f},
                          {"capsule along x", {20, 5, 0}, {0, 45, 0}, 0.25f},
                          {"box", {30, 5, 0}, {15, 40, 5}, 0.3f},
                          {"body of a capsule and a box", {40, 5, 0}, {0, 70, 0}, 0.25f}};
  for (const Shape& s : shapes) {
    SceneObject& o = object(s.name, s.at);
    o.transform().setRotation(math::euler(s.euler));
    const std::string name = s.name;
    if (name == "sphere") sphere(o, 0.8f);
    if (name == "box") box(o, {1.2f, 0.8f, 2});
    if (name.rfind("capsule", 0) == 0 || name.rfind("body", 0) == 0) {
      auto& c = o.addComponent<CapsuleCollider>();
      c.setRadius(0.4f);
      c.setHeight(2);
      c.setDirection(name == "capsule along x" ? CapsuleDirection::X : CapsuleDirection::Y);
    }
    if (name.rfind("body", 0) == 0) {
      o.addComponent<Rigidbody>().setIsKinematic(true);
      SceneObject& part = object("Part", s.at + Vec3(0, 1.3f, 0.3f), &o.transform());
      box(part, {0.5f, 0.5f, 0.5f});
    }
  }
  physics->syncTransforms();
  btDiscreteDynamicsWorld& w = physics->dynamicsWorld();

  std::mt19937 rng(3);
  std::uniform_real_distribution<float> unit(-1, 1);
  // Drawn one by one: the order of a constructor's arguments is the compiler's choice.
  auto random = [&](float z) {
    const float x = unit(rng), y = unit(rng);
    return Vec3(x, y, z == 0 ? unit(rng) : z);
  };
  int hits = 0;
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    for (int i = 0; i < 200; ++i) {
      // From 6 away in a random direction, toward a point inside (a hit) or far beside (a
      // miss): never grazing, where the library's centimetre of tolerance decides.
      const bool aimHit = i % 2 == 0;
      Vec3 from = math::normalized(random(0)) * 6.0f + s.at;
      Vec3 aim = s.at + random(0) * s.reach;
      // A miss: aimed 3 beside the centre, square to the line of sight, so the ray passes
      // 2.7 from the centre, beyond every shape's reach.
      if (!aimHit) aim = s.at + math::normalized(glm::cross(from - s.at, random(1))) * 3.0f;
      const Vec3 dir = math::normalized(aim - from);
      const float range = 12;

      RaycastHit ours;
      const bool hit = engine.physics().raycast(from, dir, ours, range);
      const Vec3 to = from + dir * range;
      btCollisionWorld::ClosestRayResultCallback raw({from.x, from.y, from.z}, {to.x, to.y, to.z});
      w.rayTest(raw.m_rayFromWorld, raw.m_rayToWorld, raw);
      ASSERT_EQ(hit, raw.hasHit()) << "ray " << i;
      ASSERT_EQ(hit, aimHit) << "ray " << i;
      if (!hit) continue;
      ++hits;
      const btVector3 n = raw.m_hitNormalWorld.normalized();
      // The library stops about a centimetre off the surface, measured along the normal: the
      // more slanted the ray, the further short along it.
      const float slant = std::max(std::abs(glm::dot(ours.normal, dir)), 0.2f);
      EXPECT_NEAR(ours.distance, raw.m_closestHitFraction * range, 1.5e-2f / slant) << "ray " << i;
      EXPECT_LT(glm::dot(ours.normal, dir), 0) << "ray " << i;
      // Round surfaces: the same normal. A box's is its face's, where the library's, taken a
      // centimetre short, may lean toward an edge.
      if (std::string(s.name) != "box") {
        EXPECT_GT(glm::dot(ours.normal, Vec3(n.x(), n.y(), n.z())), 0.95f) << "ray " << i;
      }
      EXPECT_NEAR(glm::length(ours.normal), 1, 1e-4f);
    }
  }
  EXPECT_GT(hits, 400);
}

// Swept spheres too, against the primitive grown by the sphere's radius (a box's with rounded
// edges and corners): where the sphere first touches the shape, found here by moving it along in
// small steps, and the library's answer for round shapes. (The library rounds a box's own edges
// by its collision margin, so it meets a box's edges up to a few centimetres late.)
TEST_F(PrimitiveRayTest, ClosedFormSweepsAgreeWithStepsAndTheLibrary) {
  struct Shape {
    const char* name;
    Vec3 at;
    Vec3 euler;
  };
  const Shape shapes[] = {{"sphere", {0, 5, 0}, {0, 0, 0}},
                          {"capsule", {10, 5, 0}, {20, 30, 10}},
                          {"box", {20, 5, 0}, {15, 40, 5}},
                          {"flat box", {30, 5, 0}, {0, 0, 0}}};
  for (const Shape& s : shapes) {
    SceneObject& o = object(s.name, s.at);
    o.transform().setRotation(math::euler(s.euler));
    const std::string name = s.name;
    if (name == "sphere") sphere(o, 0.8f);
    if (name == "box") box(o, {1.2f, 0.8f, 2});
    if (name == "flat box") box(o, {6, 0.5f, 6});  // the ground under a foot
    if (name == "capsule") {
      auto& c = o.addComponent<CapsuleCollider>();
      c.setRadius(0.4f);
      c.setHeight(2);
    }
  }
  physics->syncTransforms();
  btDiscreteDynamicsWorld& w = physics->dynamicsWorld();

  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1, 1), radius(0.05f, 0.5f);
  int hits = 0;
  for (std::size_t k = 0; k < std::size(shapes); ++k) {
    const Shape& s = shapes[k];
    SCOPED_TRACE(s.name);
    const btCollisionObject* shape = w.getCollisionObjectArray()[static_cast<int>(k)];
    const bool round = std::string(s.name) == "sphere" || std::string(s.name) == "capsule";
    for (int i = 0; i < 200; ++i) {
      const float r = radius(rng);
      const Vec3 from = math::normalized(Vec3(unit(rng), unit(rng), unit(rng))) * 7.0f + s.at;
      const Vec3 aim = s.at + Vec3(unit(rng), unit(rng), unit(rng)) * 1.5f;
      const Vec3 dir = math::normalized(aim - from);
      const float range = 12;
      // The first touch, in steps of a millimetre.
      auto touches = [&](float d, float radius) {
        const Vec3 c = from + dir * d;
        return sphereOverlaps(shape->getCollisionShape(), shape->getWorldTransform(),
                              {c.x, c.y, c.z}, radius);
      };
      auto firstTouch = [&](float radius) {
        for (float d = 0; d < range; d += 1e-3f)
          if (touches(d, radius)) return d;
        return -1.0f;
      };
      const float stepped = firstTouch(r);

      RaycastHit ours;
      const bool hit = engine.physics().sphereCast(from, r, dir, ours, range);
      if (hit != (stepped >= 0)) {
        // A graze, closer than a step: a little wider touches, a little narrower misses.
        EXPECT_GE(firstTouch(r + 1e-3f), 0) << "sweep " << i;
        EXPECT_LT(firstTouch(r - 1e-3f), 0) << "sweep " << i;
        continue;
      }
      if (!hit) continue;
      ++hits;
      EXPECT_NEAR(ours.distance, stepped, 1.5e-3f) << "sweep " << i;
      EXPECT_NEAR(glm::length(ours.normal), 1, 1e-4f);
      EXPECT_LT(glm::dot(ours.normal, dir), 0) << "sweep " << i;
      // The touched point lies a radius from the sphere's centre, back along the normal.
      const Vec3 centre = from + dir * ours.distance;
      EXPECT_LT(glm::distance(centre - ours.normal * r, ours.point), 1e-4f) << "sweep " << i;
      if (!round) continue;
      btSphereShape ball(r);
      btTransform a, b;
      a.setIdentity();
      b.setIdentity();
      a.setOrigin({from.x, from.y, from.z});
      const Vec3 to = from + dir * range;
      b.setOrigin({to.x, to.y, to.z});
      btCollisionWorld::ClosestConvexResultCallback raw(a.getOrigin(), b.getOrigin());
      w.convexSweepTest(&ball, a, b, raw);
      ASSERT_TRUE(raw.hasHit()) << "sweep " << i;
      EXPECT_NEAR(ours.distance, raw.m_closestHitFraction * range, 3e-2f) << "sweep " << i;
      const btVector3 n = raw.m_hitNormalWorld.normalized();
      EXPECT_GT(glm::dot(ours.normal, Vec3(n.x(), n.y(), n.z())), 0.95f) << "sweep " << i;
    }
  }
  EXPECT_GT(hits, 400);
}

TEST_F(PrimitiveRayTest, RaysAndSpheresStartingInsideAShapeDoNotHitIt) {
  SceneObject& o = object("Capsule", {0, 1, 0});
  auto& c = o.addComponent<CapsuleCollider>();
  c.setRadius(0.4f);
  c.setHeight(2);
  o.addComponent<Rigidbody>().setIsKinematic(true);
  box("Wall", {0, 1, 3}, {4, 4, 1});
  physics->syncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().raycast({0, 1.2f, 0}, vec3::forward, hit, 10));
  EXPECT_EQ(hit.collider->object().name, "Wall");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  ASSERT_TRUE(engine.physics().sphereCast({0, 1.2f, 0}, 0.3f, vec3::forward, hit, 10));
  EXPECT_EQ(hit.collider->object().name, "Wall");
  EXPECT_NEAR(hit.distance, 2.2f, 1e-3f);
  // From outside, the capsule is hit.
  ASSERT_TRUE(engine.physics().raycast({0, 1, -3}, vec3::forward, hit, 10));
  EXPECT_EQ(hit.collider->object().name, "Capsule");
  EXPECT_NEAR(hit.distance, 2.6f, 1e-4f);
}

}  // namespace
}  // namespace zf::test
