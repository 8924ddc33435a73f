// The casts' broadphase walk stops entering what lies beyond the closest hit so far: it must find
// the same closest hit as testing every object, for rays and for swept spheres, while testing
// only a part of a cluttered field.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <random>
#include <set>

#include "PhysicsFixture.h"
#include "platform/bullet/BroadphaseWalk.h"
#include "platform/bullet/PrimitiveQueries.h"
#include "platform/bullet/SplitBroadphase.h"

namespace zf::test {
namespace {

// Checks a pruned broadphase walk against a brute-force loop over all collision objects, in a
// field of 300 random colliders and the ground. Both tests make each query twice, once through the
// loop and once through the walk, with the same narrow test in both. The walk is handed a pointer
// to the closest fraction, which its leaf callback lowers as it finds hits, so the limit shrinks
// while the walk runs. Results are compared for exact equality, and the seeds are fixed so a
// failing index can be run again.
class BroadphaseWalkTest : public PhysicsTest {
 protected:
  // Boxes, spheres and capsules, static and kinematic, scattered over 60 x 60 units.
  void SetUp() override {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-30, 30), size(0.3f, 3), turn(0, 360);
    ground();
    for (int i = 0; i < 300; ++i) {
      SceneObject& o = object("o" + std::to_string(i), {across(rng), size(rng), across(rng)});
      o.transform().setRotation(math::euler(turn(rng), turn(rng), turn(rng)));
      switch (i % 3) {
        case 0:
          box(o, {size(rng), size(rng), size(rng)});
          break;
        case 1:
          sphere(o, size(rng) / 2);
          break;
        default: {
          auto& c = o.addComponent<CapsuleCollider>();
          c.setRadius(size(rng) / 4);
          c.setHeight(size(rng) * 1.5f);
        }
      }
      // As 3 and 4 share no factor, each shape comes in both kinds: 0 is a kinematic box, 4 a
      // kinematic sphere, 8 a kinematic capsule.
      if (i % 4 == 0) o.addComponent<Rigidbody>().setIsKinematic(true);
    }
    // Neither test steps the simulation, and both read Bullet's objects directly, so the poses set
    // above must have reached them by now.
    physics->syncTransforms();
  }
  btCollisionWorld& bullet() { return physics->dynamicsWorld(); }
  std::array<const btDbvtBroadphase*, 2> broadphase() {
    // The cast is unchecked and relies on the physics world having been built with a
    // SplitBroadphase. Both parts go to the walk, as an object may sit in either.
    return static_cast<const SplitBroadphase*>(bullet().getBroadphase())->parts();
  }
};

TEST_F(BroadphaseWalkTest, RaysFindTheClosestOfAllWhileTestingFewer) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> across(-35, 35), high(0.2f, 6);
  BroadphaseWalk walk;
  const int objects = bullet().getNumCollisionObjects();
  int hits = 0;
  // The final check is tested < 0.75 * crossed in whole numbers: with 4000 boxes crossed, fewer
  // than 3000 may be tested.
  long tested = 0, crossed = 0;
  for (int i = 0; i < 500; ++i) {
    const btVector3 from(across(rng), high(rng), across(rng));
    const btVector3 to(across(rng), high(rng) - 1, across(rng));
    // Every object, one by one.
    btScalar best = 1;
    const btCollisionObject* bestObject = nullptr;
    for (int k = 0; k < objects; ++k) {
      const btCollisionObject* o = bullet().getCollisionObjectArray()[k];
      btScalar f;
      btVector3 n;
      if (rayHitsPrimitive(o->getCollisionShape(), o->getWorldTransform(), from, to, f, n) &&
          f < best) {
        best = f;
        bestObject = o;
      }
    }
    // The walk, with the same test at its leaves.
    btScalar closest = 1;
    const btCollisionObject* found = nullptr;
    // Zero extents make this a plain ray. The callback writes closest and the walk reads it
    // through the pointer, which is what lets it skip farther nodes.
    walk.walk(broadphase(), from, to, {0, 0, 0}, {0, 0, 0}, &closest, [&](btBroadphaseProxy* p) {
      ++tested;
      const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
      btScalar f;
      btVector3 n;
      if (rayHitsPrimitive(o->getCollisionShape(), o->getWorldTransform(), from, to, f, n) &&
          f < closest) {
        closest = f;
        found = o;
      }
    });
    // Without a fraction to read, nothing shortens the ray, so this counts the full set of leaves
    // as the baseline.
    walk.walk(broadphase(), from, to, {0, 0, 0}, {0, 0, 0}, nullptr,
              [&](btBroadphaseProxy*) { ++crossed; });
    ASSERT_EQ(found, bestObject) << "ray " << i;
    ASSERT_EQ(closest, best) << "ray " << i;
    hits += found != nullptr;
  }
  // Without a floor on hits, the comparisons could pass by agreeing on nothing.
  EXPECT_GT(hits, 250);
  // Bullet's walk tests every object whose box the whole ray crosses.
  EXPECT_LT(tested * 4, crossed * 3);
}

TEST_F(BroadphaseWalkTest, SweptSpheresFindTheClosestOfAll) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> across(-35, 35), high(0.5f, 6), radius(0.05f, 0.6f);
  BroadphaseWalk walk;
  const int objects = bullet().getNumCollisionObjects();
  int hits = 0;
  for (int i = 0; i < 150; ++i) {
    btSphereShape sphere(radius(rng));
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin({across(rng), high(rng), across(rng)});
    to.setOrigin({across(rng), high(rng), across(rng)});
    // Bullet lowers the callback's closest fraction on each nearer hit. This call does not apply
    // the callback's group and mask filter, so both passes consider objects of every group.
    auto sweep = [&](btCollisionObject* o, btCollisionWorld::ClosestConvexResultCallback& cb) {
      btCollisionWorld::objectQuerySingle(&sphere, from, to, o, o->getCollisionShape(),
                                          o->getWorldTransform(), cb, 0);
    };
    btCollisionWorld::ClosestConvexResultCallback all(from.getOrigin(), to.getOrigin());
    for (int k = 0; k < objects; ++k)
      sweep(bullet().getCollisionObjectArray()[k], all);
    btVector3 boxMin, boxMax;
    // The box is taken at the identity because the walk wants extents around the moving centre:
    // radius 0.5 gives -0.5 to 0.5, not a box in world space.
    sphere.getAabb(btTransform::getIdentity(), boxMin, boxMax);
    btCollisionWorld::ClosestConvexResultCallback walked(from.getOrigin(), to.getOrigin());
    walk.walk(broadphase(), from.getOrigin(), to.getOrigin(), boxMin, boxMax,
              &walked.m_closestHitFraction, [&](btBroadphaseProxy* p) {
                sweep(static_cast<btCollisionObject*>(p->m_clientObject), walked);
              });
    ASSERT_EQ(walked.m_hitCollisionObject, all.m_hitCollisionObject) << "sweep " << i;
    ASSERT_EQ(walked.m_closestHitFraction, all.m_closestHitFraction) << "sweep " << i;
    hits += walked.hasHit();
  }
  EXPECT_GT(hits, 100);
}

}  // namespace
}  // namespace zf::test
