#include "core/anim/Motion.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "core/math/Curve.h"
#include "core/math/Math.h"

namespace zf {

namespace {

// Samples of the smoothed keys of one component at kSamples + 1 even times.
std::vector<float> bakeComponent(const std::vector<Motion::Key>& keys, int c) {
  const std::size_t n = keys.size();
  const bool cycle = n > 2 && keys.front().time == 0.0f && keys.back().time == 1.0f &&
                     keys.front().value[c] == keys.back().value[c];
  auto value = [&](std::size_t i) { return keys[i].value[c]; };
  auto time = [&](std::size_t i) { return keys[i].time; };
  std::vector<Curve::Key> curveKeys;
  for (std::size_t i = 0; i < n; ++i) {
    float slope = 0.0f;  // ends hold still, unless the track is a cycle
    if (i > 0 && i + 1 < n) {
      slope = (value(i + 1) - value(i - 1)) / (time(i + 1) - time(i - 1));
    } else if (cycle) {
      // Across the seam: the key before the last one, one cycle earlier, and the second key.
      slope = (value(1) - value(n - 2)) / (time(1) + 1.0f - time(n - 2));
    }
    curveKeys.push_back({time(i), value(i), slope, slope});
  }
  const Curve curve(std::move(curveKeys));
  std::vector<float> out(Motion::kSamples + 1);
  for (int s = 0; s <= Motion::kSamples; ++s)
    out[s] = curve.evaluate(static_cast<float>(s) / Motion::kSamples);
  return out;
}

void sampleIndex(float t, int& i, float& f) {
  const float x = std::clamp(t, 0.0f, 1.0f) * Motion::kSamples;
  i = std::min(static_cast<int>(x), Motion::kSamples - 1);
  f = x - static_cast<float>(i);
}

}  // namespace

void Motion::addRotationTrack(HumanBodyBones bone, const std::vector<Key>& keys) {
  const auto x = bakeComponent(keys, 0), y = bakeComponent(keys, 1), z = bakeComponent(keys, 2);
  RotationTrack track{static_cast<int>(bone), {}};
  for (int s = 0; s <= kSamples; ++s)
    track.samples.push_back(math::euler(x[s], y[s], z[s]));
  m_rotations.push_back(std::move(track));
}

void Motion::addOffsetTrack(HumanBodyBones bone, const std::vector<Key>& keys) {
  const auto x = bakeComponent(keys, 0), y = bakeComponent(keys, 1), z = bakeComponent(keys, 2);
  OffsetTrack track{static_cast<int>(bone), {}};
  for (int s = 0; s <= kSamples; ++s)
    track.samples.emplace_back(x[s], y[s], z[s]);
  m_offsets.push_back(std::move(track));
}

void Motion::sample(float t, Pose& out) const {
  int i;
  float f;
  sampleIndex(t, i, f);
  for (const RotationTrack& track : m_rotations) {
    // Neighbouring samples lie close together: their blend is unit to well within what the
    // later blends and the final write (which normalise) care about.
    const Quat& a = track.samples[i];
    Quat b = track.samples[i + 1];
    if (glm::dot(a, b) < 0.0f) b = -b;
    out.cover(track.bone, a + (b - a) * f);
  }
  for (const OffsetTrack& track : m_offsets)
    out.cover(track.bone, glm::mix(track.samples[i], track.samples[i + 1], f));
}

}  // namespace zf
