/*
 * Holds the layer names and a symmetric collision matrix with one 32-bit row per layer, and builds
 * masks from names or numbers. setName() and setCollision() log a layer out of range and change
 * nothing, while lookups and mask building pass over bad input silently.
 */
#include "core/physics/Layers.h"

#include "core/log/Log.h"

namespace zf {

namespace {
bool inRange(int layer) {
  if (layer >= 0 && layer < Layers::kCount) return true;
  Log::error("layer " + std::to_string(layer) + " out of range");
  return false;
}
}  // namespace

Layers::Layers() {
  m_names[0] = "Default";
  m_names[1] = "TransparentFX";
  m_names[2] = "Ignore Raycast";
  m_names[4] = "Water";
  m_names[5] = "UI";
  m_matrix.fill(~0u);
}

void Layers::setName(int layer, std::string name) {
  if (inRange(layer)) m_names[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::setNames(const std::array<std::string, kCount>& names) {
  m_names = names;
}

const std::string& Layers::name(int layer) const {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return m_names[static_cast<std::size_t>(layer)];
}

int Layers::nameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
  // layer 3 with the built-in names.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (m_names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

void Layers::setCollision(int a, int b, bool collide) {
  if (!inRange(a) || !inRange(b)) return;
  const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
  const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
  // Both rows change together, so the order of the arguments to collides() does not matter:
  // switching off 1 and 4 clears bit 4 of row 1 and bit 1 of row 4.
  if (collide) {
    m_matrix[ia] |= 1u << ub;
    m_matrix[ib] |= 1u << ua;
  } else {
    m_matrix[ia] &= ~(1u << ub);
    m_matrix[ib] &= ~(1u << ua);
  }
}

int Layers::mask(std::initializer_list<std::string_view> list) const {
  std::uint32_t m = 0;
  for (auto n : list) {
    const int l = nameToLayer(n);
    if (l >= 0) m |= 1u << static_cast<std::uint32_t>(l);
  }
  return static_cast<int>(m);
}

int Layers::allExcept(std::initializer_list<int> layers) {
  std::uint32_t m = ~0u;
  // For {2, 10} the bits worth 4 and 1024 are cleared, leaving ~1028, which is -1029 as an int.
  for (int l : layers)
    if (l >= 0 && l < kCount) m &= ~(1u << static_cast<std::uint32_t>(l));
  return static_cast<int>(m);
}

}  // namespace zf
