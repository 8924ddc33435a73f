#pragma once
// Short-lived points for effects (muzzle particles, sparks, blood). Particles start at the
// system's position (within shapeRadius of it) and fly at startSpeed: in every direction for the
// Sphere shape, within coneAngle of the system's forward axis for the Cone shape. They live
// startLifetime seconds of game time, in world space (they stay where they were emitted when the
// system moves), and fall with gravityModifier times 9.81 m/s^2.
//
// While playing, a system emits emissionRate particles a second, plus burstCount at once when it
// starts; a non-looping system stops emitting after `duration` and stops playing once its last
// particle is gone. emit(n) adds particles whether or not it plays. With playOnAwake it starts
// playing each time it is enabled on an active object.
//
// The RenderSystem advances every enabled system once a frame, before the frame's updates, so
// particles emitted during a frame are drawn at age 0. Directions and offsets come from a random
// stream of the particles' own, so effects never shift the game's shared random numbers.
#include <cstdint>
#include <vector>

#include "core/object/Reflection.h"
#include "core/render/Material.h"
#include "core/scene/Assets.h"

namespace zf {

enum class ParticleShape { Sphere, Cone };

struct Particle {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  Color color;
  float size = 1;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Behaviour {
  ZF_COMPONENT(ParticleSystem, Behaviour)
 public:
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor;
  bool fadeOut = false;  // alpha falls to 0 over each particle's life
  float gravityModifier = 0;
  float emissionRate = 10;
  int burstCount = 0;
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0;
  float coneAngle = 25;  // degrees from the forward axis
  Asset<Material> material;

  void play();
  // Stops emitting; the particles in flight live out their lives.
  void stop();
  void clear();
  // Adds `count` particles at once (up to maxParticles alive).
  void emit(int count);

  bool isPlaying() const { return m_playing; }
  bool isEmitting() const;
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  const std::vector<Particle>& particles() const { return m_particles; }

  // Advances by `deltaTime` seconds: ages, moves and ends particles, then emits.
  void simulate(float deltaTime);

  // Enabled systems on active objects of the world, in the order they were enabled.
  static std::vector<ParticleSystem*> allEnabled(const World& world);

  void onEnable() override;
  void onDisable() override;
  ~ParticleSystem() override;

 private:
  std::vector<Particle> m_particles;
  bool m_playing = false;
  float m_time = 0;     // seconds played
  float m_pending = 0;  // fraction of a particle owed to the emission rate
};

}  // namespace zf
