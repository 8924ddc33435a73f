#pragma once
// The engine's value types. Y is up, Z forward, X right; angles are degrees at every API.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // glm order: Quat(w, x, y, z); identity is Quat(1, 0, 0, 0)
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
}  // namespace vec3

inline const Quat kIdentity{1, 0, 0, 0};

}  // namespace zf
