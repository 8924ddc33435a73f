/*
 * Casts a ray from the box middle's last position to its present one at each physics step, and a
 * hit on something without a rigidbody moves the weapon back to the point of crossing. Tracking
 * restarts when the weapon is let go of or carried.
 */
#include "weapons/DroppedWeapon.h"

#include "core/engine/Engine.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/Rigidbody.h"

namespace zf {

ZF_REGISTER(DroppedWeapon) {}

namespace {
constexpr float kLift = 0.05f;  // above the surface: a little more than the thinnest box's half
}  // namespace

DroppedWeapon& DroppedWeapon::on(SceneObject& weapon) {
  auto* guard = weapon.getComponent<DroppedWeapon>();
  if (!guard) guard = &weapon.addComponent<DroppedWeapon>();
  // The next step then only records the middle, instead of casting from an old position.
  guard->m_tracking = false;
  return *guard;
}

Vec3 DroppedWeapon::middle() const {
  if (!m_box) return transform().position();
  return m_box->transform().transformPoint(m_box->center());
}

void DroppedWeapon::onFixedUpdate() {
  if (!m_body) m_body = object().getComponent<Rigidbody>();
  if (!m_box) m_box = object().getComponentInChildren<BoxCollider>();
  if (!m_body || m_body->isKinematic()) {
    m_tracking = false;
    return;
  }
  const Vec3 now = middle();
  const Vec3 step = now - m_last;
  const float length = glm::length(step);
  // The minimum length also keeps step / length from dividing by zero.
  if (m_tracking && length > 1e-4f) {
    RaycastHit hit;
    if (engine().physics().raycast(m_last, step / length, hit, length,
                                   Physics::kDefaultRaycastLayers,
                                   QueryTriggerInteraction::Ignore) &&
        !hit.rigidbody) {
      // Shifts the body by the gap between middle and hit point, as its own position need not be
      // the box's middle.
      m_body->setPosition(transform().position() + hit.point - now + hit.normal * kLift);
      m_body->setVelocity({0, 0, 0});
      m_body->setAngularVelocity({0, 0, 0});
      // Starts the next ray on the near side of the surface.
      m_last = hit.point + hit.normal * kLift;
      return;
    }
  }
  m_last = now;
  m_tracking = true;
}

}  // namespace zf
