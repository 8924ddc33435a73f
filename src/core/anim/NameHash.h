#pragma once
// The ids of animator parameters, states and tags: a 32-bit FNV-1a hash of the name, so game code
// can compute them once (even at compile time) and compare ints every frame.
#include <cstdint>
#include <string_view>

namespace zf {

constexpr int nameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace zf
