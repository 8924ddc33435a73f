#pragma once
// Seeded random numbers that give the same sequence on every platform and standard library:
// xoshiro256** seeded through splitmix64, with our own mappings to ranges and shapes.
// The game's one shared stream is the engine's (engine().random(), seeded from --seed); an `Rng`
// of its own serves code that must not disturb it. Main thread only.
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
  uint64_t m_s[4];
};

}  // namespace zf
