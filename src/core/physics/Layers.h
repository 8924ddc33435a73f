#pragma once
// The 32 physics layers of one engine: their names (from content/project.json, set with the
// project) and the collision matrix (which layers' colliders touch each other). Game code reaches
// them through engine().physics().layers(); main thread only.
//
// A layer mask is an int with bit i for layer i: -1 is every layer, ~(1 << 2) every layer but
// "Ignore Raycast" (the default of queries). Changes to the matrix apply to pairs the physics
// server meets from then on.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zf {

class Layers {
 public:
  static constexpr int kCount = 32;

  // The built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
  // every pair collides.
  Layers();

  void setName(int layer, std::string name);
  // Every name at once (the project's list).
  void setNames(const std::array<std::string, kCount>& names);
  const std::string& name(int layer) const;      // "" for an unnamed layer or one out of range
  int nameToLayer(std::string_view name) const;  // -1 when no layer has the name

  void setCollision(int a, int b, bool collide);
  bool collides(int a, int b) const { return (m_matrix[a & 31] >> (b & 31)) & 1u; }
  // Bit i set when `layer` collides with layer i.
  std::uint32_t collisionMask(int layer) const { return m_matrix[layer & 31]; }

  // The mask of the named layers; unknown names add nothing.
  int mask(std::initializer_list<std::string_view> names) const;
  // Every layer except the given ones: allExcept({2, 10}) == -1029.
  static int allExcept(std::initializer_list<int> layers);

 private:
  std::array<std::string, kCount> m_names;
  std::array<std::uint32_t, kCount> m_matrix;
};

}  // namespace zf
