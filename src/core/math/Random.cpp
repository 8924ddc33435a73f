#include "core/math/Random.h"

#include <cmath>

namespace zf {

namespace {

uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// 24 bits: every value of the grid is exact in a float, and the top one maps to exactly 1.
constexpr float kUnitSteps = 16777215.0f;  // 2^24 - 1

}  // namespace

void Rng::seed(uint64_t seed) {
  // splitmix64 never yields four zero words, which xoshiro could not leave.
  uint64_t state = seed;
  for (uint64_t& word : m_s)
    word = splitmix64(state);
}

uint64_t Rng::nextU64() {
  const uint64_t result = rotl(m_s[1] * 5, 7) * 9;
  const uint64_t t = m_s[1] << 17;
  m_s[2] ^= m_s[0];
  m_s[3] ^= m_s[1];
  m_s[1] ^= m_s[2];
  m_s[0] ^= m_s[3];
  m_s[2] ^= t;
  m_s[3] = rotl(m_s[3], 45);
  return result;
}

float Rng::value() {
  return static_cast<float>(nextU64() >> 40) / kUnitSteps;
}

int Rng::range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Reject the low remainder of 2^64 so every value is equally likely.
  const uint64_t threshold = (0 - span) % span;
  uint64_t r = nextU64();
  while (r < threshold)
    r = nextU64();
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Rng::range(float min, float max) {
  const float v = min + (max - min) * value();
  // Rounding of min + (max - min) may step just outside; the ends are promised.
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  return v < lo ? lo : (v > hi ? hi : v);
}

// Rejection from the enclosing cube: uniform, and only IEEE-exact arithmetic, so the same on
// every platform (no sin, cos or cbrt, whose last bits differ between maths libraries).
Vec3 Rng::insideUnitSphere() {
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Rng::insideUnitCircle() {
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Rng::onUnitSphere() {
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    const float sq = glm::dot(p, p);
    // Points near the centre have a poorly resolved direction.
    if (sq <= 1.0f && sq > 1e-4f) return p / std::sqrt(sq);
  }
}

}  // namespace zf
