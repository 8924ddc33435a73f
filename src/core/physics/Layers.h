#pragma once
// The 32 physics layers: their names (filled from content/project.json by the content loader)
// and the collision matrix (which layers' colliders touch each other). Process-wide, like the
// layer names themselves; main thread only.
//
// A layer mask is an int with bit i for layer i: -1 is every layer, ~(1 << 2) every layer but
// "Ignore Raycast" (the default of queries). Changes to the matrix apply to pairs the physics
// server meets from then on.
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
  static void reset();

  static void setName(int layer, std::string name);
  static const std::string& name(int layer);      // "" for an unnamed layer or one out of range
  static int nameToLayer(std::string_view name);  // -1 when no layer has the name

  static void setCollision(int a, int b, bool collide);
  static bool collides(int a, int b) { return (s_matrix[a & 31] >> (b & 31)) & 1u; }
  // Bit i set when `layer` collides with layer i.
  static std::uint32_t collisionMask(int layer) { return s_matrix[layer & 31]; }

  // The mask of the named layers; unknown names add nothing.
  static int mask(std::initializer_list<std::string_view> names);
  // Every layer except the given ones: allExcept({2, 10}) == -1029.
  static int allExcept(std::initializer_list<int> layers);

 private:
  static std::uint32_t s_matrix[kCount];
};

}  // namespace zf
