#pragma once
// Keeps bodies from hiding the fight. On the match camera: the player's own body (and what it
// carries) fades while the camera is close to it, as when aiming over the shoulder or when a wall
// pulls the camera in, and an enemy fades while it stands between the camera and the player or
// right in front of the camera. A body counts as an upright capsule on its object's position.
// Fading lowers the alpha of every mesh under the body on that renderer's own material copy,
// eased over a few frames; the alpha and see-through flag each mesh had come back once the body
// is whole again. Only drawing reads it, so it runs in worlds that draw.
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

class MeshRenderer;

class CameraFade : public Behaviour {
  ZF_COMPONENT(CameraFade, Behaviour)
 public:
  static constexpr bool kDrawingOnly = true;
  static constexpr float kBodyRadius = 0.3f;
  static constexpr float kBodyBottom = 0.3f, kBodyTop = 1.6f;  // the capsule's axis, above the feet

  Ref<Transform> player;
  Ref<SceneObject> enemies;  // the group the enemies are children of
  float fadeFrom = 1.2f;     // camera to a body's surface: fading starts nearer than this
  float fadeTo = 0.7f;       // ... and is full at this distance
  float faded = 0.08f;       // the alpha of a fully faded body
  float between = 0.3f;      // the alpha of an enemy between the camera and the player
  float speed = 6;           // alpha per second while easing

  // From `point` to the surface of a body standing at `feet` (0 inside it).
  static float distanceToBody(Vec3 point, Vec3 feet);
  // Whether a body standing at `feet` hides part of the player's body, standing at `playerFeet`,
  // from `eye`.
  static bool blocksSight(Vec3 eye, Vec3 playerFeet, Vec3 feet);
  // The alpha a body at this distance from the camera fades to.
  float nearAlpha(float distance) const;
  // The alpha the body under `root` is drawn with now (1 when not faded).
  float alphaOf(const SceneObject& root) const;

  void onLateUpdate() override;
  void onDestroy() override;

 private:
  struct Part {
    Ref<MeshRenderer> mesh;
    float alpha = 1;
    bool transparent = false;
  };
  struct Body {
    Ref<SceneObject> root;
    float alpha = 1;
    std::vector<Part> parts;
  };
  void fade(SceneObject& root, float target, float dt);
  static void apply(Body& body);
  static void restore(Body& body);

  std::vector<Body> m_bodies;  // those not whole
};

}  // namespace zf
