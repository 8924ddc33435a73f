#include "ai/HitReaction.h"

#include <cmath>

#include "core/engine/Engine.h"
#include "core/math/Math.h"

namespace zf {

ZF_REGISTER(HitReaction) {
  r.field("bone", &HitReaction::bone)
      .field("angle", &HitReaction::angle)
      .field("time", &HitReaction::time)
      .method("Hit", &HitReaction::Hit);
}

void HitReaction::Hit(Vec3 direction) {
  const Vec3 flat{direction.x, 0, direction.z};
  const float length = glm::length(flat);
  // The body leans the way the shot pushes it: about the horizontal axis across the shot.
  m_axis = length > 1e-4f ? glm::cross(vec3::up, flat / length) : transform().right();
  m_left = time;
}

void HitReaction::onLateUpdate() {
  if (m_left <= 0 || !bone || time <= 0) return;
  m_left -= engine().clock().deltaTime();
  const float t = std::max(m_left, 0.0f) / time;
  // Quick out, slow back: the strongest lean just after the hit.
  bone->setRotation(math::angleAxis(angle * t * t, m_axis) * bone->rotation());
}

}  // namespace zf
