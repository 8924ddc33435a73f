/*
 * Keeps a list of particles that emit() appends to and simulate() ages, moves and erases. Enabling
 * a system puts it in its world's list and may call play(), which resets the clock and the owed
 * fraction and fires the burst. Each simulate() then turns the emission rate into whole particles
 * for emit(). Random numbers come from the world's rendering backend, so that has to be in place
 * before anything is emitted.
 */
#include "core/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "core/math/Math.h"
#include "core/math/Random.h"
#include "core/math/Trig.h"
#include "core/render/EnabledList.h"
#include "core/render/Rendering.h"

namespace zf {

ZF_ENUM(ParticleShape, {{"Sphere", static_cast<int>(ParticleShape::Sphere)},
                        {"Cone", static_cast<int>(ParticleShape::Cone)}});

ZF_REGISTER(ParticleSystem) {
  r.field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("fadeOut", &ParticleSystem::fadeOut)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("shape", &ParticleSystem::shape)
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("material", &ParticleSystem::material)
      .method("play", &ParticleSystem::play)
      .method("stop", &ParticleSystem::stop)
      .method("clear", &ParticleSystem::clear)
      .method("emit", &ParticleSystem::emit);
}

namespace {

constexpr float kGravity = 9.81f;
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::allEnabled(const World& world) {
  return EnabledList<ParticleSystem>::in(world).items();
}

void ParticleSystem::onEnable() {
  EnabledList<ParticleSystem>::in(world()).add(this);
  // onDisable leaves m_playing set, so a system switched off in mid-play resumes where it was
  // instead of firing its burst again.
  if (playOnAwake && !m_playing) play();
}

void ParticleSystem::onDisable() {
  EnabledList<ParticleSystem>::in(world()).remove(this);
}

ParticleSystem::~ParticleSystem() {
  EnabledList<ParticleSystem>::in(world()).remove(this);
}

void ParticleSystem::play() {
  m_playing = true;
  m_time = 0;
  m_pending = 0;
  emit(burstCount);
}

void ParticleSystem::stop() {
  m_playing = false;
}

void ParticleSystem::clear() {
  m_particles.clear();
}

bool ParticleSystem::isEmitting() const {
  return m_playing && (looping || m_time < duration);
}

void ParticleSystem::emit(int count) {
  Rng& rng = world().backends().rendering->particleRandom();
  const Vec3 origin = transform().position();
  const Quat rotation = transform().rotation();
  // The tangent is the cone's radius one unit ahead: 45 degrees gives a spread of 1. The angle
  // stops at 89 because the tangent has no limit toward 90.
  const float spread = math::tan(math::clamp(coneAngle, 0.0f, 89.0f) * math::kDeg2Rad);
  // When the system is full the rest of the count is dropped; living particles are not replaced.
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle p;
    Vec3 direction;
    if (shape == ParticleShape::Sphere) {
      p.position = origin + rng.insideUnitSphere() * shapeRadius;
      direction = rng.onUnitSphere();
    } else {
      const Vec2 disc = rng.insideUnitCircle();
      p.position = origin + rotation * Vec3(disc * shapeRadius, 0);
      // A second disc sample tilts the direction independently of the start offset. Normalizing
      // keeps the speed at startSpeed however far it tilts.
      direction = rotation * math::normalized(Vec3(rng.insideUnitCircle() * spread, 1));
    }
    p.velocity = direction * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = startLifetime;
    m_particles.push_back(p);
  }
}

void ParticleSystem::simulate(float deltaTime) {
  if (deltaTime <= 0) return;
  const Vec3 fall{0, -kGravity * gravityModifier * deltaTime, 0};
  for (Particle& p : m_particles) {
    p.age += deltaTime;
    p.velocity += fall;
    p.position += p.velocity * deltaTime;
    if (fadeOut) p.color.a = startColor.a * math::clamp01(1 - p.age / p.lifetime);
  }
  // Erasing comes before emitting, so ended particles make room under maxParticles, and new ones
  // are not aged by this step.
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!m_playing) return;
  if (isEmitting()) {
    // Only the part of this step inside the duration emits.
    const float step = looping ? deltaTime : std::min(deltaTime, duration - m_time);
    // At 10 a second, a step of 0.25 s owes 2.5: two are emitted and 0.5 is carried, so the next
    // such step emits three.
    m_pending += emissionRate * step;
    const int n = static_cast<int>(m_pending);
    m_pending -= static_cast<float>(n);
    emit(n);
  }
  m_time += deltaTime;
  if (!looping && m_time >= duration && m_particles.empty()) m_playing = false;
}

}  // namespace zf
