// Rigid bodies: gravity, force modes, local axes, rotation constraints, kinematic motion and
// the hand-over of transforms changed from code.
#include "PhysicsFixture.h"
#include "core/math/Math.h"

namespace zf::test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsUnderGravityForOneSecond) {
  SceneObject& o = object("Ball", {0, 100, 0});
  sphere(o, 0.5f);
  auto& rb = o.addComponent<Rigidbody>();
  step(50);
  // Fifty steps of 0.02 s make one second, each adding -9.81 * 0.02, so only rounding error is
  // left in the speed.
  EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
  // Moving with the already updated speed gives a fall of 9.81 * 0.02 * 0.02 * (1 + 2 + ... + 50)
  // = 5.003 rather than 4.905, and the tolerance has to cover that 0.098.
  EXPECT_NEAR(o.transform().position().y, 100 - 0.5f * 9.81f, 0.15f);  // semi-implicit steps
  EXPECT_EQ(engine.physics().gravity(), Vec3(0, -9.81f, 0));
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByMassAndTime) {
  struct Row {
    ForceMode mode;
    float dv;  // of a 2 kg body pushed with 10 along x for one 0.02 s step
  };
  // The expected changes are 0.1, 0.2, 5 and 10: the mass divides only for Force and Impulse, and
  // the step length multiplies only for Force and Acceleration.
  const Row rows[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                      {ForceMode::Acceleration, 10 * 0.02f},
                      {ForceMode::Impulse, 10.0f / 2},
                      {ForceMode::VelocityChange, 10}};
  float z = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.mode));
    // Bodies of earlier rows stay in the world, so each new one is placed 5 further along z, where
    // spheres of radius 0.5 moving along x cannot meet.
    SceneObject& o = object("Body", {0, 0, z += 5});
    sphere(o, 0.5f);
    auto& rb = o.addComponent<Rigidbody>();
    rb.setMass(2);
    rb.setUseGravity(false);
    rb.addForce({10, 0, 0}, r.mode);
    step(1);
    EXPECT_NEAR(rb.velocity().x, r.dv, 1e-4f);
    // Nothing is pushed before this second step. A force kept from the first would take the Force
    // row from 0.1 to 0.2.
    step(1);
    EXPECT_NEAR(rb.velocity().x, r.dv, 1e-4f) << "forces last one step only";
  }
}

TEST_F(RigidbodyTest, RelativeForcesUseTheBodysAxes) {
  SceneObject& o = object("Body", {0, 0, 0});
  sphere(o, 0.5f);
  auto& rb = o.addComponent<Rigidbody>();
  rb.setUseGravity(false);
  rb.setRotation(math::euler(0, 90, 0));  // forward is world right
  rb.addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4f) << "a velocity change is at once";
  EXPECT_NEAR(rb.velocity().z, 0, 1e-4f);
  step(1);
  // One step at 3 m/s covers 3 * 0.02 = 0.06.
  EXPECT_NEAR(o.transform().position().x, 0.06f, 1e-4f);
}

TEST_F(RigidbodyTest, AForceBeforeTheBodyJoinsStillCounts) {
  SceneObject& o = object("Body", {0, 0, 0});
  // The object is switched off before it gets its parts, so the body is still outside the
  // simulation when the push arrives and has to keep it until activation. No step is run before
  // the speed is read.
  o.setActive(false);
  sphere(o, 0.5f);
  auto& rb = o.addComponent<Rigidbody>();
  rb.setUseGravity(false);
  rb.addForce({0, 4, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb.inSimulation());
  o.setActive(true);
  EXPECT_NEAR(rb.velocity().y, 4, 1e-5f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsACharacterUpright) {
  ground();
  SceneObject& o = object("Character", {0, 0, 0});
  auto& capsule = o.addComponent<CapsuleCollider>();
  capsule.setCenter({0, 0.9f, 0});
  capsule.setRadius(0.3f);
  capsule.setHeight(1.8f);
  auto& rb = o.addComponent<Rigidbody>();
  // Y is left out, so turning about the up axis stays possible while tipping about x or z does
  // not.
  rb.setConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  // The spin is given about all three axes at once; the constraints must drop both 30s and let the
  // 5 through.
  rb.addTorque({30, 5, 30}, ForceMode::VelocityChange);
  // A blow high on the side that would knock it over.
  SceneObject& ball = object("Ball", {-2, 1.6f, 0});
  sphere(ball, 0.2f);
  auto& b = ball.addComponent<Rigidbody>();
  b.setUseGravity(false);
  b.setMass(20);
  b.setVelocity({15, 0, 0});
  // The ball has about 1.5 m to cover at 15 m/s, so it strikes after some 5 steps; the rest of the
  // two seconds would let a tipped capsule fall over.
  step(100);
  EXPECT_GT(o.transform().up().y, 0.9999f);
  EXPECT_NEAR(rb.angularVelocity().x, 0, 1e-5f);
  EXPECT_GT(std::abs(math::eulerAngles(o.transform().rotation()).y), 1.0f)
      << "it may still turn about the up axis";
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushes) {
  ground();
  SceneObject& pusher = object("Pusher", {0, 0.5f, 0});
  box(pusher, {1, 1, 1});
  auto& rb = pusher.addComponent<Rigidbody>();
  rb.setIsKinematic(true);
  SceneObject& crate = object("Crate", {1.5f, 0.5f, 0});
  box(crate, {1, 1, 1});
  crate.addComponent<Rigidbody>();
  step(10);
  for (int i = 0; i < 50; ++i) {
    // Each target is built from the position reached so far, so a step that fell short would show
    // in the total: 50 * 0.04 = 2.
    rb.movePosition(pusher.transform().position() + Vec3(0.04f, 0, 0));  // 2 m/s
    step(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 2, 1e-4f) << "the simulation does not move it";
  // The pusher's front face ends at 2.5 and the crate is 0.5 from centre to side, which puts the
  // crate near 3 or beyond; 2.8 leaves room for some overlap at the contact.
  EXPECT_GT(crate.transform().position().x, 2.8f) << "the crate was pushed ahead";
  RaycastHit hit;
  // The ray asks the physics world rather than the transform, so it proves that the collision
  // shape moved along too.
  ASSERT_TRUE(engine.physics().raycast({2, 3, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object()->name, "Pusher");
}

TEST_F(RigidbodyTest, TransformsSetFromCodeReachTheSimulation) {
  SceneObject& wall = box("Wall", {0, 0, 5}, {4, 4, 1}).object();
  wall.transform().setPosition({0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The wall is 1 thick, so its near face is still seen at 5 - 0.5 although the transform already
  // says 10.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << "static colliders move at the next step";
  step(1);
  ASSERT_TRUE(engine.physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  wall.transform().setLocalScale({1, 1, 3});
  engine.physics().syncTransforms();
  ASSERT_TRUE(engine.physics().raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Scaled by 3, the wall reaches 1.5 to each side of its centre, which brings the near face to 10
  // - 1.5.
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f) << "or at syncTransforms, scale included";

  // A dynamic body set from code jumps there at once, keeping its velocity.
  SceneObject& o = object("Bar", {20, 0, 0});
  box(o, {0.2f, 0.2f, 4});
  auto& rb = o.addComponent<Rigidbody>();
  rb.setUseGravity(false);
  rb.setVelocity({0, 1, 0});
  rb.setRotation(math::euler(0, 90, 0));  // the bar now lies along x
  // Before the turn the bar spans only 19.9 to 20.1 along x, afterwards 18 to 22. A hit at 21.5
  // therefore shows that the rotation arrived without a step.
  ASSERT_TRUE(engine.physics().raycast({21.5f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object()->name, "Bar");
  o.transform().setPosition({30, 0, 0});
  step(1);
  EXPECT_NEAR(o.transform().position().x, 30, 1e-5f);
  // The upward speed of 1 m/s outlives the jump and lifts the body by 0.02 in the one step.
  EXPECT_NEAR(o.transform().position().y, 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, ARigidBodyAddedLaterTakesTheCollidersBelowIt) {
  ground();
  SceneObject& enemy = object("Enemy", {0, 3, 0});
  auto& enemyBody = enemy.addComponent<Rigidbody>();
  enemyBody.setIsKinematic(true);
  SceneObject& weapon = object("Weapon", {0, 3, 1}, &enemy.transform());
  auto& col = box(weapon, {0.2f, 0.2f, 1});
  step(1);
  // The collider has no body on its own object, so it belongs to the one on its parent.
  EXPECT_EQ(col.attachedRigidbody(), &enemyBody);

  // Dropped: detached from the enemy, it is static until it gets a body of its own.
  weapon.transform().setParent(nullptr);
  // The new parent is checked after a step, while the body added below must be picked up at once,
  // with no step between.
  step(1);
  EXPECT_EQ(col.attachedRigidbody(), nullptr);
  auto& own = weapon.addComponent<Rigidbody>();
  EXPECT_EQ(col.attachedRigidbody(), &own);
  // Falling the 2.9 m takes about 0.8 s, so two seconds also leave time to settle. At rest the
  // centre is half the 0.2 thickness above the ground.
  step(100);
  EXPECT_NEAR(weapon.transform().position().y, 0.1f, 0.05f) << "it fell to the ground";
  world.destroy(own);
  // The body is gone only after a frame has run. Its collider must outlive it and stay in the
  // simulation without a body.
  frame(kStep);
  EXPECT_EQ(col.attachedRigidbody(), nullptr);
  EXPECT_TRUE(col.inSimulation());
}

TEST_F(RigidbodyTest, BoundsFollowShapeScaleAndRotation) {
  struct Row {
    const char* name;
    Vec3 scale;
    Vec3 euler;
    Vec3 extents;
  };
  // Extents are half sizes. In the widened row the radius becomes 0.3 * 3 = 0.9, and the height of
  // 1.8 is then just twice the radius, so the capsule is a ball of 0.9 on all axes.
  const Row rows[] = {
      {"capsule as placed", {1, 1, 1}, {0, 0, 0}, {0.3f, 0.9f, 0.3f}},
      {"scaled twice", {2, 2, 2}, {0, 0, 0}, {0.6f, 1.8f, 0.6f}},
      {"stretched along its axis", {1, 2, 1}, {0, 0, 0}, {0.3f, 1.8f, 0.3f}},
      {"widened: the larger side scale sets the radius", {3, 1, 1}, {0, 0, 0}, {0.9f, 0.9f, 0.9f}},
      {"lying along x", {1, 1, 1}, {0, 0, 90}, {0.9f, 0.3f, 0.3f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SceneObject& o = object("Character", {1, 2, 3});
    o.transform().setLocalScale(r.scale);
    o.transform().setRotation(math::euler(r.euler));
    auto& c = o.addComponent<CapsuleCollider>();
    c.setCenter({0, 0.9f, 0});
    c.setRadius(0.3f);
    c.setHeight(1.8f);
    const Bounds b = c.bounds();
    EXPECT_NEAR(b.extents.x, r.extents.x, 1e-4f);
    EXPECT_NEAR(b.extents.y, r.extents.y, 1e-4f);
    EXPECT_NEAR(b.extents.z, r.extents.z, 1e-4f);
    c.setEnabled(false);
    // A disabled collider reports empty bounds rather than its last ones.
    EXPECT_EQ(c.bounds().extents, Vec3(0));
  }
  auto& b = box("Box", {0, 0, 0}, {4, 1, 2});
  b.transform().setRotation(math::euler(0, 90, 0));
  // The quarter turn swaps the 4 and the 2, giving half sizes of 1 along x and 2 along z.
  EXPECT_NEAR(b.bounds().extents.x, 1, 1e-5f);
  EXPECT_NEAR(b.bounds().extents.z, 2, 1e-5f);
}

TEST_F(RigidbodyTest, FrictionFollowsTheMaterialAtOnce) {
  // A crate slides on the ground only once both surfaces are slippery enough.
  ground();
  SceneObject& crate = object("Crate", {0, 0.5f, 0});
  auto& col = box(crate, {1, 1, 1});
  auto& rb = crate.addComponent<Rigidbody>();
  // The crate comes to rest on the ground first, so that friction acts from the start of the
  // slide.
  step(10);
  rb.setVelocity({5, 0, 0});
  step(50);
  const float grippy = crate.transform().position().x;
  PhysicMaterial ice;
  ice.dynamicFriction = ice.staticFriction = 0;
  col.setMaterial(ice);
  world.find("Ground")->getComponent<BoxCollider>()->setMaterial(ice);
  // The second slide starts from the same place with the same speed, so the two distances differ
  // by the material alone. Without friction, 5 m/s for one second gives 5.
  crate.transform().setPosition({0, 0.5f, 0});
  rb.setVelocity({5, 0, 0});
  step(50);
  EXPECT_LT(grippy, 3);
  EXPECT_NEAR(crate.transform().position().x, 5, 0.1f);
}

}  // namespace
}  // namespace zf::test
