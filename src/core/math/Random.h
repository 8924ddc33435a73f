#pragma once
// Seeded random numbers that give the same sequence on every platform and standard library:
// xoshiro256** seeded through splitmix64, with our own mappings to ranges and shapes.
// `zf::Random` is the game's one shared stream (seeded from --seed); an `Rng` is a private stream
// for code that must not disturb it. Main thread only.
#include <cstdint>

#include "core/math/Types.h"

namespace zf {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0) { this->seed(seed); }

  void seed(uint64_t seed);
  uint64_t nextU64();

  float value();                      // [0, 1], both ends included
  int range(int min, int max);        // [min, max): max excluded; min when max <= min
  float range(float min, float max);  // [min, max]: max included (either order)
  Vec3 insideUnitSphere();            // uniform in the unit ball
  Vec2 insideUnitCircle();            // uniform in the unit disc
  Vec3 onUnitSphere();                // uniform on the unit sphere, length 1

 private:
  uint64_t s_[4];
};

namespace Random {
void seed(uint64_t seed);
uint64_t nextU64();
float value();
int range(int min, int max);
float range(float min, float max);
Vec3 insideUnitSphere();
Vec2 insideUnitCircle();
Vec3 onUnitSphere();
// The shared stream itself, for code that takes an Rng&.
Rng& shared();
}  // namespace Random

}  // namespace zf
