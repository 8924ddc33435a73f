/*
 * Mixes poses bone by bone, weighing each side by its coverage: blend cross-fades two poses,
 * overlay puts one on top of another. Both visit just the bones set in the masks and merge each
 * mask after its loop, since the per-bone steps still need the old bits to tell real values from
 * leftovers.
 */
#include "core/anim/Pose.h"

#include <algorithm>
#include <bit>

#include <glm/glm.hpp>

namespace zf {

namespace {
// Normalised blend, the short way round: close enough to slerp for neighbouring poses.
Quat nlerp(const Quat& a, Quat b, float t) {
  // q and -q are the same rotation, so negating one side on a negative dot product keeps the blend
  // on the shorter arc.
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a + (b - a) * t);
}
}  // namespace

void Pose::clear() {
  rotationMask = offsetMask = 0;
}

namespace {
template <class F>
void eachBone(std::uint32_t mask, F&& f) {
  while (mask) {
    f(std::countr_zero(mask));
    // Clears the lowest set bit: 0b1100 visits bone 2, becomes 0b1000, then visits bone 3.
    mask &= mask - 1;
  }
}
}  // namespace

void Pose::blend(const Pose& other, float t) {
  if (t <= 0.0f) return;
  eachBone(rotationMask | other.rotationMask, [&](int i) {
    const float a = rotationMask >> i & 1u ? rotationCover[i] * (1.0f - t) : 0.0f;
    const float b = other.rotationMask >> i & 1u ? other.rotationCover[i] * t : 0.0f;
    // With both covers 1 and t = 0.25, a is 0.75 and b 0.25, so the value moves a quarter of the
    // way and the cover stays 1.
    if (b > 0.0f)
      rotation[i] =
          a > 0.0f ? nlerp(rotation[i], other.rotation[i], b / (a + b)) : other.rotation[i];
    rotationCover[i] = a + b;
  });
  rotationMask |= other.rotationMask;
  eachBone(offsetMask | other.offsetMask, [&](int i) {
    const float a = offsetMask >> i & 1u ? offsetCover[i] * (1.0f - t) : 0.0f;
    const float b = other.offsetMask >> i & 1u ? other.offsetCover[i] * t : 0.0f;
    if (b > 0.0f)
      offset[i] = a > 0.0f ? glm::mix(offset[i], other.offset[i], b / (a + b)) : other.offset[i];
    offsetCover[i] = a + b;
  });
  offsetMask |= other.offsetMask;
}

void Pose::overlay(const Pose& layer, float weight) {
  if (weight <= 0.0f) return;
  eachBone(layer.rotationMask, [&](int i) {
    const float r = layer.rotationCover[i] * weight;
    rotation[i] = r >= 1.0f ? layer.rotation[i] : nlerp(rotation[i], layer.rotation[i], r);
    rotationCover[i] = rotationMask >> i & 1u ? std::max(rotationCover[i], r) : r;
  });
  rotationMask |= layer.rotationMask;
  eachBone(layer.offsetMask, [&](int i) {
    const float p = layer.offsetCover[i] * weight;
    offset[i] = p >= 1.0f ? layer.offset[i] : glm::mix(offset[i], layer.offset[i], p);
    offsetCover[i] = offsetMask >> i & 1u ? std::max(offsetCover[i], p) : p;
  });
  offsetMask |= layer.offsetMask;
}

}  // namespace zf
