/*
 * Steps particle systems through simulated time and checks their counts, ages, motion and colours.
 * system() makes a silent emitter, so the particles in a test come from its own emit() or play()
 * calls, and run() turns seconds into whole frames. Expected numbers follow from rate, lifetime
 * and speed, with a tolerance where emission may fall on either side of a frame. Randomness is
 * checked by bounds, or by seeding the effects' own stream again.
 */
#include <gtest/gtest.h>

#include "RenderTestWorld.h"
#include "core/math/Math.h"
#include "core/math/Random.h"
#include "core/render/ParticleSystem.h"

namespace zf {
namespace {

class ParticleTest : public test::RenderTestWorld {
 protected:
  // A muzzle-like system: it only emits when asked.
  ParticleSystem& system(Vec3 at = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
    // The settings go in between hold() and release(), so playOnAwake is already false when the
    // world is released.
    world.hold();
    auto& o = world.createObject("muzzle");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    auto& p = o.addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.emissionRate = 0;
    p.startLifetime = 1;
    world.release();
    return p;
  }
  // Rounded, since a quotient just under a whole number would otherwise lose a frame.
  void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kDt))); }
};

TEST_F(ParticleTest, EmittedParticlesDieAfterTheirLifetime) {
  auto& p = system();
  p.emit(5);
  EXPECT_EQ(p.particleCount(), 5);
  // The lifetime is 1, so all five are alive at 0.9 and gone at 1.1; stopping short of the limit
  // keeps frame rounding out of the result.
  run(0.9);
  EXPECT_EQ(p.particleCount(), 5);
  EXPECT_NEAR(p.particles()[0].age, 0.9f, 1e-4f);
  run(0.2);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleTest, APausedGameHoldsParticles) {
  auto& p = system();
  p.startSpeed = 4;
  p.emit(3);
  const Vec3 start = p.particles()[0].position;
  world.clock().setTimeScale(0);
  // Frames still run here, twice the particles' lifetime of them, but at time scale 0 no age is
  // added.
  run(2);
  ASSERT_EQ(p.particleCount(), 3);
  EXPECT_EQ(p.particles()[0].position, start);
  world.clock().setTimeScale(1);
  run(0.5);
  // Speed 4 for half a second is 2 units; any motion during the pause would add to it.
  EXPECT_NEAR(math::distance(p.particles()[0].position, start), 2, 1e-3f);
}

TEST_F(ParticleTest, PlayingEmitsAtTheRateForTheDurationThenStops) {
  auto& p = system();
  p.emissionRate = 20;
  p.looping = false;
  p.duration = 1;
  // Longer than the 1.5 seconds run before the second count, so no particle has died by then and
  // the count is the number emitted.
  p.startLifetime = 3;
  p.play();
  run(0.5);
  // 20 a second for half a second.
  EXPECT_NEAR(p.particleCount(), 10, 1);
  EXPECT_TRUE(p.isEmitting());
  run(1);
  // Emission ended at 1 second with 20 out, although 1.5 seconds have passed.
  EXPECT_NEAR(p.particleCount(), 20, 1);
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.isPlaying());  // its particles are still in flight
  // The last particle was born at about 1 second and dies at about 4; this brings the time to 4.5.
  run(3);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleTest, LoopingGoesOnUntilStoppedAndStopLetsParticlesLive) {
  auto& p = system();
  p.emissionRate = 30;
  p.startLifetime = 0.5f;
  p.play();
  run(3);
  EXPECT_NEAR(p.particleCount(), 15, 1);  // half a second's worth alive at a time
  p.stop();
  const int inFlight = p.particleCount();
  frame();
  EXPECT_GT(p.particleCount(), 0);
  // The count may fall as old particles die, but must not grow after stop().
  EXPECT_LT(p.particleCount(), inFlight + 1);
  run(0.6);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleTest, BurstOnPlayIsCappedByMaxParticles) {
  // The object is switched off before the component is added and the hold ends, so the burst waits
  // for setActive(true).
  world.hold();
  auto& o = world.createObject("sparks");
  o.setActive(false);  // a template
  auto& p = o.addComponent<ParticleSystem>();
  p.emissionRate = 0;
  p.burstCount = 50;
  p.maxParticles = 30;
  world.release();
  EXPECT_FALSE(p.isPlaying());
  o.setActive(true);  // a clone switched on plays on awake
  EXPECT_TRUE(p.isPlaying());
  // Of the burst of 50 only 30 fit, and emit() below finds no room either.
  EXPECT_EQ(p.particleCount(), 30);
  p.emit(5);
  EXPECT_EQ(p.particleCount(), 30);
}

TEST_F(ParticleTest, ShapesAimTheParticles) {
  // A cone turned to face +X keeps every particle within its angle of +X, at the start speed.
  auto& cone = system({0, 0, 0}, {0, 90, 0});
  cone.shape = ParticleShape::Cone;
  cone.coneAngle = 20;
  cone.startSpeed = 7;
  cone.emit(200);
  for (const Particle& q : cone.particles()) {
    // The hundredth of a degree above the cone's 20 allows for float rounding at the rim.
    ASSERT_LE(math::angle(q.velocity, vec3::right), 20.01f);
    ASSERT_NEAR(math::magnitude(q.velocity), 7, 1e-4f);
  }
  // A sphere sends them every way.
  auto& sphere = system();
  sphere.shape = ParticleShape::Sphere;
  sphere.shapeRadius = 2;
  sphere.emit(200);
  int backward = 0;
  for (const Particle& q : sphere.particles()) {
    ASSERT_LE(math::magnitude(q.position), 2.0001f);
    if (q.velocity.z < 0) ++backward;
  }
  // About half of 200 should head backward; the wide range from 50 to 150 leaves room for chance
  // while still catching a sphere that favours one side.
  EXPECT_GT(backward, 50);
  EXPECT_LT(backward, 150);
}

TEST_F(ParticleTest, GravityPullsAndFadingClearsAlpha) {
  auto& p = system();
  p.startSpeed = 0;
  p.gravityModifier = 1;
  p.fadeOut = true;
  p.startLifetime = 2;
  p.emit(1);
  run(1);
  EXPECT_NEAR(p.particles()[0].velocity.y, -9.81f, 1e-3f);
  // Falling from rest for 1 second covers about 4.9 units; the loose limit does not depend on how
  // the steps are summed.
  EXPECT_LT(p.particles()[0].position.y, -4);
  // Age 1 of a lifetime of 2 is halfway, so half the alpha is left.
  EXPECT_NEAR(p.particles()[0].color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleTest, EffectsHaveTheirOwnRandomStream) {
  auto& p = system();
  engine.random().seed(5);
  const float expected = engine.random().value();
  engine.random().seed(5);
  p.emit(10);
  // Had emit() drawn from the engine's stream, this value would be a later one than expected.
  EXPECT_EQ(engine.random().value(), expected);

  // The stream itself repeats from a seed.
  engine.render().particleRandom().seed(42);
  p.clear();
  p.emit(3);
  // A copy, as the system's own list is cleared and filled again below.
  const std::vector<Particle> first = p.particles();
  engine.render().particleRandom().seed(42);
  p.clear();
  p.emit(3);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(p.particles()[i].velocity, first[i].velocity);
}

TEST_F(ParticleTest, DisabledSystemsAreNotAdvanced) {
  auto& p = system();
  p.emit(2);
  p.setEnabled(false);
  // Twice the lifetime: the particles are kept only because their ages stand still.
  run(2);
  EXPECT_EQ(p.particleCount(), 2);
  EXPECT_TRUE(ParticleSystem::allEnabled(world).empty());
}

}  // namespace
}  // namespace zf
