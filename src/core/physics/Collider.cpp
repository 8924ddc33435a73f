/*
 * Keeps a collider's place in the physics server in step with its enabled state: enabling joins,
 * while disabling or destruction leaves. Setters store the new value first and notify the server
 * only while it holds a record, so it can read the current state back from the collider it is
 * given.
 */
#include "core/physics/Collider.h"

#include "core/object/World.h"
#include "core/physics/PhysicsServer.h"
#include "core/physics/Rigidbody.h"

namespace zf {

namespace {
// The world's next collider id.
struct ColliderIds {
  std::uint32_t next = 1;
};
}  // namespace

void Collider::onAttach() {
  // In creation order: contact pairs are ordered by id, and replays by the pairs.
  m_id = world().local<ColliderIds>().next++;
}

void Collider::setIsTrigger(bool trigger) {
  if (m_isTrigger == trigger) return;
  m_isTrigger = trigger;
  shapeChanged();
}

void Collider::setMaterial(const PhysicMaterial& material) {
  if (m_material == material) return;
  m_material = material;
  if (m_server && m_handle) m_server->materialChanged(*this);
}

void Collider::shapeChanged() {
  if (m_server && m_handle) m_server->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The cached body counts only while a record exists; otherwise each call walks the parents again
  // and follows the hierarchy as it is now.
  return m_handle ? m_attached : findRigidbody();
}

Rigidbody* Collider::findRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // Most objects have no body: skip their components, which may be thousands of colliders.
    if (!t->object().hasComponent(Rigidbody::staticClass())) continue;
    for (Component* c : t->object().components())
      if (c->classInfo().isA(Rigidbody::staticClass())) {
        auto* rb = static_cast<Rigidbody*>(c);
        // A disabled or destroyed body does not end the search, so an enabled one further up can
        // still own the collider.
        if (rb->isActiveAndEnabled() && !rb->destroyed()) return rb;
      }
  }
  return nullptr;
}

ColliderShape Collider::scaledShape() const {
  return scaled(shape(), transform().lossyScale());
}

Bounds Collider::bounds() const {
  if (!enabled() || !object().activeInHierarchy()) return {transform().position(), Vec3(0)};
  return worldBounds(scaledShape(), transform().position(), transform().rotation());
}

void Collider::onEnable() {
  join();
}

void Collider::onDisable() {
  leave();
}

Collider::~Collider() {
  leave();
}

void Collider::join() {
  if (m_handle || destroyed()) return;
  if (!m_server) m_server = world().backends().physics;
  if (!m_server) return;
  // Set before the server is told, because attachedRigidbody() reads m_attached as soon as the
  // record exists.
  m_attached = findRigidbody();
  m_server->addCollider(*this);
}

void Collider::leave() {
  if (m_server && m_handle) m_server->removeCollider(*this);
  m_attached = nullptr;
}

ZF_REGISTER(Collider) {
  r.property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger)
      .property("material", &Collider::material, &Collider::setMaterial);
}

}  // namespace zf
