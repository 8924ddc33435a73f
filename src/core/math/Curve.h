#pragma once
// Keyframed curves: cubic Hermite segments between keys sorted by time. Outside the keys the
// curve holds the first / last value; an empty curve is 0. Used for animation, fades and any
// value a designer shapes over time.
#include <cstddef>
#include <vector>

namespace zf {

class Curve {
 public:
  // A plain aggregate, so content files can fill it field by field. Tangents are slopes (value
  // per unit of time); an infinite tangent on either side of a segment makes it a step that
  // holds the left key's value.
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };

  Curve() = default;
  explicit Curve(std::vector<Key> keys);  // sorted here; tangents kept as given

  // Adds a key whose tangents follow its neighbours (smooth; exactly linear for two keys). Keys
  // added this way re-smooth when a neighbour arrives later. A key at an existing time replaces
  // it. Returns the key's index.
  std::size_t addKey(float time, float value);
  // Adds a key with the given tangents, kept as they are.
  std::size_t addKey(const Key& key);

  float evaluate(float time) const;

  const std::vector<Key>& keys() const { return m_keys; }
  float length() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }  // last key's time

  // Exactly linear from (t0, v0) to (t1, v1), clamped outside.
  static Curve linear(float t0, float v0, float t1, float v1);
  // One key at time 0: v everywhere.
  static Curve constant(float v);

 private:
  std::size_t insert(const Key& key, bool smooth);
  void smoothTangents(std::size_t i);

  std::vector<Key> m_keys;
  std::vector<bool> m_smooth;  // per key: tangents follow the neighbours
};

}  // namespace zf
