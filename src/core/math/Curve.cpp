/*
 * Keeps keys sorted by time and evaluates the segment around a given time. The constructor and
 * both addKey overloads go through insert, which keeps m_keys and the parallel m_smooth flags
 * aligned index by index. The binary searches in insert and evaluate depend on that order.
 */
#include "core/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zf {

Curve::Curve(std::vector<Key> keys) {
  for (const Key& key : keys)
    insert(key, false);
}

std::size_t Curve::addKey(float time, float value) {
  std::size_t i = insert(Key{time, value, 0.0f, 0.0f}, true);
  smoothTangents(i);
  if (i > 0 && m_smooth[i - 1]) smoothTangents(i - 1);
  if (i + 1 < m_keys.size() && m_smooth[i + 1]) smoothTangents(i + 1);
  return i;
}

std::size_t Curve::addKey(const Key& key) {
  return insert(key, false);
}

std::size_t Curve::insert(const Key& key, bool smooth) {
  auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                             [](const Key& k, float t) { return k.time < t; });
  // Taken before inserting, which may invalidate the iterator.
  auto i = static_cast<std::size_t>(it - m_keys.begin());
  if (it != m_keys.end() && it->time == key.time) {
    *it = key;
    m_smooth[i] = smooth;
  } else {
    m_keys.insert(it, key);
    m_smooth.insert(m_smooth.begin() + static_cast<std::ptrdiff_t>(i), smooth);
  }
  return i;
}

void Curve::smoothTangents(std::size_t i) {
  // The slope between the neighbours (or to the only neighbour at an end).
  const std::size_t lo = i > 0 ? i - 1 : i;
  const std::size_t hi = i + 1 < m_keys.size() ? i + 1 : i;
  float slope = 0.0f;
  // For keys (0, 0), (1, 2), (4, 3) the middle one gets (3 - 0) / (4 - 0) = 0.75. A lone key stays
  // flat.
  if (lo != hi) slope = (m_keys[hi].value - m_keys[lo].value) / (m_keys[hi].time - m_keys[lo].time);
  m_keys[i].inTangent = slope;
  m_keys[i].outTangent = slope;
}

float Curve::evaluate(float time) const {
  if (m_keys.empty()) return 0.0f;
  // Written so that NaN lands on the first key instead of indexing past the end.
  if (!(time > m_keys.front().time)) return m_keys.front().value;
  if (time >= m_keys.back().time) return m_keys.back().value;

  // The end checks above leave `time` strictly inside the keys, so a key exists on both sides of
  // it.
  auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                             [](float t, const Key& k) { return t < k.time; });
  const Key& a = *(it - 1);
  const Key& b = *it;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  // Tangents on the chord: a straight segment, evaluated as one so it is exact.
  const float chord = (b.value - a.value) / dt;
  if (a.outTangent == chord && b.inTangent == chord) return a.value + (b.value - a.value) * s;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // From value 0 to 1 with flat tangents, s = 0.25 gives h01 = 0.15625, an eased start.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  Curve c;
  // Equal times would divide by zero below; one key holding v1 remains.
  if (t0 == t1) {
    c.addKey(Key{t1, v1, 0.0f, 0.0f});
    return c;
  }
  // The same formula as evaluate's chord, so the tangents compare equal there and the straight
  // branch is taken.
  const float slope = (v1 - v0) / (t1 - t0);
  c.addKey(Key{t0, v0, slope, slope});
  c.addKey(Key{t1, v1, slope, slope});
  return c;
}

Curve Curve::constant(float v) {
  Curve c;
  c.addKey(Key{0.0f, v, 0.0f, 0.0f});
  return c;
}

}  // namespace zf
