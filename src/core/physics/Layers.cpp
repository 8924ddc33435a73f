/*
 * Keeps the process-wide table of layer names and a 32 by 32 collision matrix stored as one bit
 * row per layer. Name lookups feed mask(), which turns layers into bits, while setCollision()
 * edits the rows that the inline readers in the header use. Setters log a bad layer number and
 * change nothing; lookups and mask builders pass over it silently.
 */
#include "core/physics/Layers.h"

#include <array>

#include "core/log/Log.h"

namespace zf {

namespace {
// Built on first call, so it is filled even when used during another file's static initialisation.
std::array<std::string, Layers::kCount>& names() {
  static std::array<std::string, Layers::kCount> n = [] {
    std::array<std::string, Layers::kCount> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}

bool inRange(int layer) {
  if (layer >= 0 && layer < Layers::kCount) return true;
  Log::error("layer " + std::to_string(layer) + " out of range");
  return false;
}
}  // namespace

std::uint32_t Layers::s_matrix[kCount] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                          ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                          ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};

void Layers::reset() {
  auto& n = names();
  n = {};
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  for (auto& row : s_matrix)
    row = ~0u;
}

void Layers::setName(int layer, std::string name) {
  if (inRange(layer)) names()[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& Layers::name(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return names()[static_cast<std::size_t>(layer)];
}

int Layers::nameToLayer(std::string_view name) {
  // Unnamed slots such as 3 hold empty strings and would otherwise match.
  if (name.empty()) return -1;
  const auto& n = names();
  for (int i = 0; i < kCount; ++i)
    if (n[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

void Layers::setCollision(int a, int b, bool collide) {
  if (!inRange(a) || !inRange(b)) return;
  // Unsigned, so that shifting into bit 31 is well defined.
  const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
  if (collide) {
    // Both rows change to keep the matrix symmetric: for layers 2 and 5, row 2 changes bit 5 and
    // row 5 changes bit 2.
    s_matrix[a] |= 1u << ub;
    s_matrix[b] |= 1u << ua;
  } else {
    s_matrix[a] &= ~(1u << ub);
    s_matrix[b] &= ~(1u << ua);
  }
}

// With the built-in names, {"Water", "UI"} gives 16 | 32 = 48.
int Layers::mask(std::initializer_list<std::string_view> list) {
  std::uint32_t m = 0;
  for (auto n : list) {
    const int l = nameToLayer(n);
    if (l >= 0) m |= 1u << static_cast<std::uint32_t>(l);
  }
  return static_cast<int>(m);
}

int Layers::allExcept(std::initializer_list<int> layers) {
  std::uint32_t m = ~0u;
  for (int l : layers)
    if (l >= 0 && l < kCount) m &= ~(1u << static_cast<std::uint32_t>(l));
  return static_cast<int>(m);
}

}  // namespace zf
