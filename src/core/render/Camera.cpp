/*
 * Keeps enabled cameras in a per-world list, picks the main one from it, and converts points
 * between world, viewport and screen. The conversions share one frame, the object's position and
 * rotation, and one scale, tanHalfFov with the aspect. Screen variants only multiply or divide by
 * the screen size and leave the projection to the viewport ones.
 */
#include "core/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "core/math/Math.h"
#include "core/math/Trig.h"
#include "core/render/EnabledList.h"
#include "core/render/Screen.h"

namespace zf {

ZF_REGISTER(Camera) {
  r.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("backgroundColor", &Camera::backgroundColor);
}

void Camera::onEnable() {
  EnabledList<Camera>::in(world()).add(this);
}

void Camera::onDisable() {
  EnabledList<Camera>::in(world()).remove(this);
}

// The list holds plain pointers, so a camera destroyed while still listed would leave a dangling
// one.
Camera::~Camera() {
  EnabledList<Camera>::in(world()).remove(this);
}

std::vector<Camera*> Camera::allEnabled(const World& world) {
  return EnabledList<Camera>::in(world).items();
}

Camera* Camera::main(const World& world) {
  std::vector<Camera*> tagged;
  for (Camera* c : allEnabled(world))
    if (c->compareTag("MainCamera")) tagged.push_back(c);
  // With at most one candidate the order cannot matter, which spares the scene search below.
  if (tagged.size() <= 1) return tagged.empty() ? nullptr : tagged.front();
  // Several: the first in search order, then in component order on its object.
  for (SceneObject* o : world.findObjectsWithTag("MainCamera"))
    for (Component* c : o->components())
      for (Camera* t : tagged)
        if (t == c) return t;
  // Reached when the search met none of the candidates: falls back to the one enabled first.
  return tagged.front();
}

float Camera::aspect() const {
  return static_cast<float>(Screen::of(Component::world()).width()) /
         static_cast<float>(Screen::of(Component::world()).height());
}

// Half the view's height at distance 1: a fieldOfView of 90 gives 1.
float Camera::tanHalfFov() const {
  return math::tan(fieldOfView * 0.5f * math::kDeg2Rad);
}

Mat4 Camera::worldToCameraMatrix() const {
  // Built from position and rotation alone, so the object's scale cannot distort the view.
  const Mat4 cameraToWorld =
      glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

// Dividing by depth gives -1 to 1 across the view, then shifted to 0 to 1. With a fieldOfView of
// 90, a point 5 up and 10 ahead has y = 5 / 10 = 0.5, so viewport y 0.75.
Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 local = math::inverse(transform().rotation()) * (world - transform().position());
  const float t = tanHalfFov();
  const float x = local.x / (local.z * t * aspect());
  const float y = local.y / (local.z * t);
  return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec3 v = worldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::of(Component::world()).width()),
          v.y * static_cast<float>(Screen::of(Component::world()).height()), v.z};
}

// Undoes worldToViewportPoint, so viewport.z must be the depth: y 0.75 at z 10 with a fieldOfView
// of 90 gives (1.5 - 1) * 1 * 10 = 5 up.
Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  const float t = tanHalfFov();
  const Vec3 local{(2 * viewport.x - 1) * t * aspect() * viewport.z,
                   (2 * viewport.y - 1) * t * viewport.z, viewport.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  return viewportToWorldPoint(
      {screen.x / static_cast<float>(Screen::of(Component::world()).width()),
       screen.y / static_cast<float>(Screen::of(Component::world()).height()), screen.z});
}

Ray Camera::viewportPointToRay(Vec3 viewport) const {
  const float t = tanHalfFov();
  // Lies at depth 1, so scaling by nearClipPlane puts the origin exactly on the near plane. It is
  // normalized only for the direction; doing so earlier would pull off-centre origins short of
  // that plane.
  const Vec3 local{(2 * viewport.x - 1) * t * aspect(), (2 * viewport.y - 1) * t, 1};
  const Quat rotation = transform().rotation();
  Ray ray;
  ray.origin = transform().position() + rotation * (local * nearClipPlane);
  ray.direction = math::normalized(rotation * local);
  return ray;
}

Ray Camera::screenPointToRay(Vec3 screen) const {
  return viewportPointToRay({screen.x / static_cast<float>(Screen::of(Component::world()).width()),
                             screen.y / static_cast<float>(Screen::of(Component::world()).height()),
                             0});
}

}  // namespace zf
