/*
 * Plays a dummy's fall and rise as a blend between two rotations. Hits, Kill and Revive change
 * just health and dead; onUpdate then moves m_fallen toward the matching end, and pose() applies
 * it.
 */
#include "core/kit/TargetDummy.h"

#include "core/math/Math.h"

namespace zf {

ZF_REGISTER(TargetDummy) {
  r.field("boss", &TargetDummy::boss)
      .field("dead", &TargetDummy::dead)
      .field("maxHealth", &TargetDummy::maxHealth)
      .field("health", &TargetDummy::health)
      .field("fallAngle", &TargetDummy::fallAngle)
      .field("fallTime", &TargetDummy::fallTime)
      .method("Revive", &TargetDummy::Revive)
      .method("Kill", &TargetDummy::Kill);
}

void TargetDummy::onCreate() {
  // Must be read before pose() overwrites the local rotation.
  m_upright = transform().localRotation();
  health = dead ? 0 : maxHealth;
  m_fallen = dead ? 1.0f : 0.0f;
  pose();
}

void TargetDummy::TakeDamage(Vec3, Vec3, float damage) {
  if (dead) return;
  health -= damage;
  if (health <= 0) Kill();
}

void TargetDummy::Revive() {
  health = maxHealth;
  dead = false;
}

void TargetDummy::Kill() {
  health = 0;
  dead = true;
}

void TargetDummy::onUpdate() {
  const float goal = dead ? 1.0f : 0.0f;
  if (m_fallen == goal) return;
  // A fallTime of 0.3 and a frame of 0.03 seconds move it by 0.1. A revival halfway through turns
  // back from the current tilt.
  m_fallen = fallTime > 0
                 ? math::moveTowards(m_fallen, goal, world().clock().deltaTime() / fallTime)
                 : goal;
  pose();
}

void TargetDummy::pose() {
  // Backwards: a negative turn about the right axis tips the top away from where it faces.
  const Quat lying = m_upright * math::angleAxis(-fallAngle, vec3::right);
  transform().setLocalRotation(math::slerp(m_upright, lying, m_fallen));
}

}  // namespace zf
