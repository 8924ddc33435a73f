/*
 * Stores placement relative to the parent and derives world values on demand. Setters write the
 * local fields and call changed(), which marks the subtree stale; world getters call refresh(),
 * which recomputes from the parent upwards as far as needed. World setters first convert their
 * argument into the parent's space, so the local fields remain the source of truth. Reparenting
 * and reordering also keep the child lists, the scene's roots and the active state in step.
 */
#include "core/object/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "core/log/Log.h"
#include "core/math/Math.h"
#include "core/object/SceneObject.h"
#include "core/object/World.h"

namespace zf {

ClassInfo& Transform::staticClass() {
  static ClassInfo& info = Registry::declare("Transform", &Component::staticClass(), nullptr);
  return info;
}

// The flag goes up before the children are visited, and changed() skips those already stale. That
// shortcut holds because recompute() refreshes the parent before clearing its own flag, so a fresh
// transform has no stale ancestor.
void Transform::markStale() {
  m_stale = true;
  for (Transform* c : m_children)
    c->changed();
}

namespace {
// parent * local for affine matrices (bottom rows 0 0 0 1): three quarters of the full product.
Mat4 affineProduct(const Mat4& a, const Mat4& b) {
  Mat4 r;
  // The first three columns of b have w 0, so the a[3] term drops out; the last column has w 1 and
  // takes a[3] whole.
  for (int j = 0; j < 3; ++j)
    r[j] = a[0] * b[j].x + a[1] * b[j].y + a[2] * b[j].z;
  r[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
  return r;
}
}  // namespace

void Transform::recompute() const {
  // Scale, then rotation, then translation.
  Mat4 local = glm::mat4_cast(m_localRotation);
  // Scaling the columns of the rotation applies scale first. With a quarter turn about z and x
  // scale 2, column 0 goes from (0,1,0) to (0,2,0), which is where the local point (1,0,0) lands.
  local[0] *= m_localScale.x;
  local[1] *= m_localScale.y;
  local[2] *= m_localScale.z;
  local[3] = Vec4(m_localPosition, 1.0f);
  if (m_parent) {
    m_parent->refresh();
    m_world = affineProduct(m_parent->m_world, local);
    // Both are unit, so their product is to float precision: a chain of bones does not drift,
    // as each is made afresh from its parent.
    m_worldRotation = m_parent->m_worldRotation * m_localRotation;
    // Multiplied axis by axis without regard to rotation, so it can differ from the matrix. Under
    // a parent scaled (2,1,1), a child turned 90 degrees about z reports x scale 2, though its x
    // axis lies along the parent's unscaled y.
    m_worldScale = m_parent->m_worldScale * m_localScale;
  } else {
    m_world = local;
    m_worldRotation = m_localRotation;
    m_worldScale = m_localScale;
  }
  m_worldPosition = Vec3(m_world[3]);
  m_stale = false;
  m_inverseStale = true;
}

void Transform::setLocalRotation(Quat q) {
  m_localRotation = math::normalize(q);
  changed();
}
Vec3 Transform::localEulerAngles() const {
  return math::eulerAngles(m_localRotation);
}
void Transform::setLocalEulerAngles(Vec3 d) {
  m_localRotation = math::euler(d);
  changed();
}

const Mat4& Transform::worldInverse() const {
  refresh();
  // Tested after refresh(), since recompute() is what raises this flag when the world matrix
  // changes.
  if (m_inverseStale) {
    // World matrices are affine: the inverse of the 3x3 part and the translation is enough.
    m_worldInverse = glm::affineInverse(m_world);
    m_inverseStale = false;
  }
  return m_worldInverse;
}

Mat4 Transform::worldToLocalMatrix() const {
  return worldInverse();
}

void Transform::setPosition(Vec3 p) {
  // Under an unrotated parent at (10,0,0) with scale 2, the world position (14,0,0) is stored as
  // (2,0,0).
  m_localPosition = m_parent ? Vec3(m_parent->worldInverse() * Vec4(p, 1.0f)) : p;
  changed();
}

Quat Transform::localFor(Quat q) const {
  // A zero rotation means none, as normalising it gives.
  if (glm::dot(q, q) <= 0) q = kIdentity;
  // The parent's inverse is its conjugate up to a positive factor, which normalising drops.
  return math::normalize(m_parent ? glm::conjugate(m_parent->rotation()) * q : q);
}

void Transform::setRotation(Quat q) {
  m_localRotation = localFor(q);
  changed();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  m_localPosition = m_parent ? Vec3(m_parent->worldInverse() * Vec4(p, 1.0f)) : p;
  m_localRotation = localFor(q);
  changed();
}

Vec3 Transform::eulerAngles() const {
  return math::eulerAngles(rotation());
}
void Transform::setEulerAngles(Vec3 d) {
  setRotation(math::euler(d));
}

Vec3 Transform::lossyScale() const {
  refresh();
  return m_worldScale;
}

Vec3 Transform::forward() const {
  return rotation() * vec3::forward;
}
Vec3 Transform::right() const {
  return rotation() * vec3::right;
}
Vec3 Transform::up() const {
  return rotation() * vec3::up;
}
void Transform::setForward(Vec3 d) {
  setRotation(math::lookRotation(d, vec3::up));
}

Vec3 Transform::transformPoint(Vec3 p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}
Vec3 Transform::transformDirection(Vec3 d) const {
  return rotation() * d;
}
Vec3 Transform::inverseTransformDirection(Vec3 d) const {
  return math::inverse(rotation()) * d;
}
Vec3 Transform::transformVector(Vec3 v) const {
  // A w of 0 cancels the translation. At (5,0,0) with scale 2 and no rotation, (1,0,0) gives
  // (2,0,0), while transformPoint() gives (7,0,0).
  return Vec3(localToWorldMatrix() * Vec4(v, 0.0f));
}
Vec3 Transform::inverseTransformVector(Vec3 v) const {
  return Vec3(worldToLocalMatrix() * Vec4(v, 0.0f));
}

void Transform::translate(Vec3 delta, Space space) {
  // A Self delta is rotated but not scaled, so its length is in world units even under a scaled
  // parent.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vec3 e, Space space) {
  const Quat q = math::euler(e);
  // Multiplying on the right turns about the transform's own axes; multiplying the world rotation
  // on the left turns about the world's.
  if (space == Space::Self) {
    setLocalRotation(m_localRotation * q);
  } else {
    setRotation(q * rotation());
  }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  if (space == Space::Self) {
    setLocalRotation(m_localRotation * math::angleAxis(degrees, axis));
  } else {
    setRotation(math::angleAxis(degrees, axis) * rotation());
  }
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat q = math::angleAxis(degrees, axis);
  // Turns the offset from the pivot. From (3,0,0) around (1,0,0), a half turn about y takes the
  // offset (2,0,0) to (-2,0,0) and the position to (-1,0,0).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (math::sqrMagnitude(d) < 1e-12f) return;
  setRotation(math::lookRotation(d, worldUp));
}

void Transform::lookAt(const Transform& target, Vec3 worldUp) {
  lookAt(target.position(), worldUp);
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->m_parent)
    t = t->m_parent;
  return *t;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  if (parent && parent->isChildOf(*this)) {
    Log::error("cannot parent \"" + name() + "\" under its own descendant");
    return;
  }
  SceneObject& self = object();
  // World values must be read before m_parent changes, as later reads are computed through the new
  // parent.
  const Vec3 p = position();
  const Quat r = rotation();
  const Vec3 s = lossyScale();
  World& w = world();
  w.noteOrderChange();
  if (m_parent) {
    auto& c = m_parent->m_children;
    c.erase(std::find(c.begin(), c.end(), this));
  } else {
    w.detachRoot(self);
  }
  m_parent = parent;
  changed();
  if (parent) {
    parent->m_children.push_back(this);
  } else {
    w.attachRoot(self, w.activeScene().handle);
  }
  if (worldPositionStays) {
    setPosition(p);
    setRotation(r);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3(1.0f);
    // Divides out the new parent's scale: world 6 under 2 becomes 3. An axis where the parent's
    // scale is 0 keeps the world value, avoiding a division by zero.
    m_localScale = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                        ps.z != 0 ? s.z / ps.z : s.z);
    changed();
  }
  // Comes last because it can run component callbacks, which then see the new parent and
  // placement.
  self.updateActiveInHierarchy(parent ? parent->object().activeInHierarchy() : true);
}

Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    // The first child with the name is taken and there is no backtracking: if two children are
    // named A and only the second has a child B, "A/B" gives null.
    for (const Transform* c : t->m_children)
      if (c->object().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  // A path with no names in it, such as "" or "/", never leaves this transform and gives null.
  return t == this ? nullptr : const_cast<Transform*>(t);
}

int Transform::siblingIndex() const {
  if (!m_parent) {
    const Scene* s = const_cast<Transform*>(this)->world().scene(object().sceneHandle());
    if (!s) return 0;
    auto it = std::find(s->roots.begin(), s->roots.end(), &const_cast<Transform*>(this)->object());
    return static_cast<int>(it - s->roots.begin());
  }
  const auto& c = m_parent->m_children;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::setSiblingIndex(int index) {
  auto move = [this, index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index is the final position. Of 4 siblings 3 remain, and an
    // index of 10 becomes 3, the end; a negative one becomes 0.
    const auto i = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), item);
    world().noteOrderChange();
  };
  if (m_parent) {
    move(m_parent->m_children, this);
  } else if (Scene* s = world().scene(object().sceneHandle())) {
    move(s->roots, &object());
  }
}

void Transform::setAsLastSibling() {
  // Relies on the clamp in setSiblingIndex() to bring this large index down to the end of the
  // list.
  setSiblingIndex(1 << 30);
}

}  // namespace zf
