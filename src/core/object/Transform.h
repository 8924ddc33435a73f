#pragma once
// Placement of a scene object and the hierarchy. Local values are stored; world values are
// computed through the parents and cached until the transform or an ancestor changes (a change
// marks the whole subtree), so reading an unchanged world value does not walk to the root.
// Scale is applied before rotation, rotation before translation.
#include <string_view>
#include <vector>

#include "core/math/Types.h"
#include "core/object/Component.h"

namespace zf {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  static ClassInfo& staticClass();
  const ClassInfo& classInfo() const override { return staticClass(); }

  // --- local values
  Vec3 localPosition() const { return m_localPosition; }
  void setLocalPosition(Vec3 p) {
    m_localPosition = p;
    changed();
  }
  Quat localRotation() const { return m_localRotation; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return m_localScale; }
  void setLocalScale(Vec3 s) {
    m_localScale = s;
    changed();
  }
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);

  // --- world values
  Vec3 position() const {
    refresh();
    return m_worldPosition;
  }
  void setPosition(Vec3 p);
  Quat rotation() const {
    refresh();
    return m_worldRotation;
  }
  void setRotation(Quat q);
  // Both at once: one walk up for the parent's values, one mark of the subtree.
  void setPositionAndRotation(Vec3 p, Quat q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Vec3 lossyScale() const;
  const Mat4& localToWorldMatrix() const {
    refresh();
    return m_world;
  }
  Mat4 worldToLocalMatrix() const;

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  void setForward(Vec3 direction);

  // Points are moved, rotated and scaled; directions only rotated; vectors rotated and scaled.
  Vec3 transformPoint(Vec3 p) const;
  Vec3 inverseTransformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const;
  Vec3 inverseTransformDirection(Vec3 d) const;
  Vec3 transformVector(Vec3 v) const;
  Vec3 inverseTransformVector(Vec3 v) const;

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 worldUp = vec3::up);
  void lookAt(const Transform& target, Vec3 worldUp = vec3::up);

  // --- hierarchy
  Transform* parent() const { return m_parent; }
  // Keeps the world placement unless worldPositionStays is false. Refuses cycles.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform& child(int index) const { return *m_children[static_cast<std::size_t>(index)]; }
  const std::vector<Transform*>& children() const { return m_children; }
  // A relative path of child names ("Viewport/Content/ButtonSample"), inactive children too.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;  // true for itself too
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();

 private:
  friend class SceneObject;
  friend class World;
  // Marks this subtree's world values stale. A stale transform's descendants are all stale, so
  // the walk stops at one that already is.
  void changed() {
    if (!m_stale) markStale();
  }
  void markStale();
  // Brings the cached world values up to date, parents first.
  void refresh() const {
    if (m_stale) recompute();
  }
  void recompute() const;
  // The inverse of the world matrix, up to date.
  const Mat4& worldInverse() const;
  // The local rotation that gives world rotation q under the parent (q need not be unit length).
  Quat localFor(Quat q) const;

  Vec3 m_localPosition{0, 0, 0};
  Quat m_localRotation{1, 0, 0, 0};
  Vec3 m_localScale{1, 1, 1};
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;

  // World values, exactly as the walk through the parents computes them.
  mutable Mat4 m_world{1.0f};
  mutable Mat4 m_worldInverse{1.0f};
  mutable Vec3 m_worldPosition{0, 0, 0};
  mutable Quat m_worldRotation{1, 0, 0, 0};
  mutable Vec3 m_worldScale{1, 1, 1};
  mutable bool m_stale = true;
  mutable bool m_inverseStale = true;
};

}  // namespace zf
