#pragma once
// A perspective view from its object's placement, looking along the object's forward axis (the
// object's scale is ignored). The aspect follows the screen size (core/render/Screen.h).
//
// Spaces: screen points are pixels from the bottom-left corner of the screen (GUI rects count
// from the top-left, core/render/Gui.h); viewport points run 0 to 1 over the screen from the
// bottom-left; in both, z is the distance in front of the camera along its forward axis
// (negative behind it, where x and y come out mirrored).
//
// The main camera is the first enabled camera on an active object tagged "MainCamera", in the
// search order of the loaded scenes.
#include <vector>

#include "core/object/Reflection.h"
#include "core/render/Ray.h"

namespace zf {

class Camera : public Behaviour {
  ZF_COMPONENT(Camera, Behaviour)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  // Of the world; null when none qualifies (game code: engine().render().mainCamera()).
  static Camera* main(const World& world);
  // Enabled cameras on active objects of the world, in the order they were enabled.
  static std::vector<Camera*> allEnabled(const World& world);

  float aspect() const;  // screen width / height

  // World to the camera's frame: x right, y up, z forward.
  Mat4 worldToCameraMatrix() const;
  // The camera's frame to OpenGL clip space (depth -1 at the near plane, 1 at the far one).
  Mat4 projectionMatrix() const;

  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  // From the near plane through the point, with a unit direction (z of the point is ignored).
  Ray screenPointToRay(Vec3 screen) const;
  Ray viewportPointToRay(Vec3 viewport) const;

  void onEnable() override;
  void onDisable() override;
  ~Camera() override;

 private:
  float tanHalfFov() const;
};

}  // namespace zf
