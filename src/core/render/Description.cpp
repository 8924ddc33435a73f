/*
 * Reads typed values out of one JSON asset description, turning every mismatch into an AssetError
 * that starts with the key where one is involved. The constructor first checks the shape and the
 * keys, then the typed getters all go through field, and number and integer add a range check. The
 * reader keeps a reference to the JSON, so the description must outlive it.
 */
#include "core/render/Description.h"

#include <algorithm>
#include <cmath>

#include "core/scene/Assets.h"

namespace zf {

namespace {
// Asset descriptions hold no references.
class NoRefs final : public RefResolver {
 public:
  SceneObject* resolveObject(const std::string&) override { return nullptr; }
  Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
  std::string pathOf(const SceneObject*) override { return {}; }
  std::string pathOf(const Component*) override { return {}; }
};

// std::to_string gives six decimals, so trailing zeros are cut, then a bare point: 0.5 goes from
// "0.500000" to "0.5", and 100 from "100.000000" to "100." to "100". The point stops the cut
// before it reaches the zeros of the whole part.
std::string shortNumber(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

DescriptionReader::DescriptionReader(const Json& description, const std::string& /*kind*/,
                                     const std::string& /*name*/,
                                     std::initializer_list<const char*> keys)
    : m_j(description) {
  if (!m_j.is_object()) fail("expected an object, got " + jsonTypeName(m_j));
  for (auto it = m_j.begin(); it != m_j.end(); ++it)
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
      fail(it.key() + ": unknown key");
}

void DescriptionReader::fail(const std::string& what) const {
  throw AssetError(what);
}

template <class T>
T DescriptionReader::field(const char* key, T fallback) const {
  if (!has(key)) return fallback;
  NoRefs refs;
  try {
    // The by-value fallback doubles as the destination; a failed read throws below, so a half-read
    // value is never returned.
    FieldTraits<T>::read(m_j.at(key), fallback, refs);
  } catch (const FieldError& e) {
    fail(std::string(key) + ": " + e.what());
  }
  return fallback;
}

float DescriptionReader::number(const char* key, float fallback, float lo, float hi) const {
  const float v = field<float>(key, fallback);
  // Written as a negated test so that NaN, which fails both comparisons, is refused as well. The
  // fallback is checked too, so a caller's default must lie within its own range.
  if (!(v >= lo && v <= hi))
    fail(std::string(key) + ": " + shortNumber(v) + " is outside [" + shortNumber(lo) + ", " +
         shortNumber(hi) + "]");
  return v;
}

int DescriptionReader::integer(const char* key, int fallback, int lo, int hi) const {
  const int v = field<int>(key, fallback);
  if (v < lo || v > hi)
    fail(std::string(key) + ": " + std::to_string(v) + " is outside [" + std::to_string(lo) + ", " +
         std::to_string(hi) + "]");
  return v;
}

bool DescriptionReader::flag(const char* key, bool fallback) const {
  return field<bool>(key, fallback);
}

std::string DescriptionReader::text(const char* key, const std::string& fallback) const {
  return field<std::string>(key, fallback);
}

Color DescriptionReader::color(const char* key, Color fallback) const {
  return field<Color>(key, fallback);
}

Vec2 DescriptionReader::vec2(const char* key, Vec2 fallback) const {
  return field<Vec2>(key, fallback);
}

Vec3 DescriptionReader::vec3(const char* key, Vec3 fallback) const {
  return field<Vec3>(key, fallback);
}

}  // namespace zf
