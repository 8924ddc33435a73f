/*
 * Makes the player and the enemies see-through when the camera comes close, and also enemies that
 * stand between it and the player. Each late tick picks a target alpha per body; fade() moves the
 * body toward it by `speed` per second and apply() writes the result to the meshes' materials.
 * m_bodies holds a body from its first fade until it is whole again or gone, along with the
 * original material values that restore() puts back.
 */
#include "player/CameraFade.h"

#include <algorithm>
#include <cmath>

#include "core/engine/Engine.h"
#include "core/math/Math.h"
#include "core/render/MeshRenderer.h"

namespace zf {

ZF_REGISTER(CameraFade) {
  r.field("player", &CameraFade::player)
      .field("enemies", &CameraFade::enemies)
      .field("fadeFrom", &CameraFade::fadeFrom)
      .field("fadeTo", &CameraFade::fadeTo)
      .field("faded", &CameraFade::faded)
      .field("between", &CameraFade::between)
      .field("speed", &CameraFade::speed);
}

namespace {
constexpr Vec3 kUp{0, 1, 0};

// The point of segment [a, b] nearest to p, as the fraction t along it.
float nearestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  const float len2 = glm::dot(d, d);
  // A segment of no length would divide by zero; its start point is used instead.
  return len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

// Treats the body as an upright capsule above the feet. The result is the gap to its surface, 0
// for a point inside.
float CameraFade::distanceToBody(Vec3 point, Vec3 feet) {
  const Vec3 a = feet + kUp * kBodyBottom, b = feet + kUp * kBodyTop;
  const Vec3 on = a + (b - a) * nearestOnSegment(point, a, b);
  return std::max(0.0f, math::distance(point, on) - kBodyRadius);
}

bool CameraFade::blocksSight(Vec3 eye, Vec3 playerFeet, Vec3 feet) {
  // Each body as balls along its axis at the knees, waist and chest; seen from the eye, a ball
  // of the enemy nearer than a ball of the player and overlapping it on the screen hides it.
  const float heights[] = {kBodyBottom, 0.5f * (kBodyBottom + kBodyTop), kBodyTop};
  for (float h : heights) {
    const Vec3 toBall = feet + kUp * h - eye;
    const float near = glm::length(toBall);
    // Also keeps the ratio given to asin below 1 for the enemy's ball.
    if (near <= kBodyRadius) return true;  // the eye inside it
    for (float hp : heights) {
      const Vec3 toPlayer = playerFeet + kUp * hp - eye;
      const float far = glm::length(toPlayer);
      if (near >= far) continue;
      // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp.
      const float apart =
          std::acos(std::clamp(glm::dot(toBall, toPlayer) / (near * far), -1.0f, 1.0f));
      // Two balls overlap on screen when the angle between their centres is less than the sum of
      // their angular radii. If the radius were 0.3, balls at 2 and 4 would overlap below about
      // 0.226 rad, or 13 degrees.
      if (apart < std::asin(kBodyRadius / near) + std::asin(std::min(1.0f, kBodyRadius / far)))
        return true;
    }
  }
  return false;
}

float CameraFade::nearAlpha(float distance) const {
  // Without a range to blend over, the fade is a plain switch at fadeFrom, which also avoids
  // dividing by zero below.
  if (fadeFrom <= fadeTo) return distance < fadeFrom ? faded : 1.0f;
  // With fadeFrom 2, fadeTo 1 and faded 0.2, a distance of 1.5 gives f 0.5 and an alpha of 0.6.
  const float f = std::clamp((distance - fadeTo) / (fadeFrom - fadeTo), 0.0f, 1.0f);
  return faded + (1 - faded) * f;
}

float CameraFade::alphaOf(const SceneObject& root) const {
  for (const Body& b : m_bodies)
    if (b.root.get() == &root) return b.alpha;
  return 1;
}

void CameraFade::onLateUpdate() {
  const float dt = engine().clock().deltaTime();
  const Vec3 eye = transform().position();
  if (player) {
    const Vec3 feet = player->position();
    const float reach = math::distance(eye, feet) + kBodyTop;
    fade(player->object(), nearAlpha(distanceToBody(eye, feet)), dt);
    if (enemies) {
      for (Transform* child : enemies->transform().children()) {
        SceneObject& enemy = child->object();
        // An enemy switched off in mid-fade keeps its entry and its present alpha until it is
        // active again.
        if (!enemy.activeInHierarchy()) continue;
        const Vec3 at = child->position();
        float target = nearAlpha(distanceToBody(eye, at));
        // Only one nearer than the player can hide it.
        if (math::distance(eye, at) < reach && blocksSight(eye, feet, at))
          target = std::min(target, between);
        fade(enemy, target, dt);
      }
    }
  }
  // Bodies gone or whole again.
  std::erase_if(m_bodies, [](Body& b) {
    if (b.root && b.alpha < 1) return false;
    // Has to run before the entry is erased, as the entry holds the original alpha and transparent
    // flag.
    restore(b);
    return true;
  });
}

void CameraFade::onDestroy() {
  for (Body& b : m_bodies)
    restore(b);
  m_bodies.clear();
}

void CameraFade::fade(SceneObject& root, float target, float dt) {
  auto it = std::find_if(m_bodies.begin(), m_bodies.end(),
                         [&](const Body& b) { return b.root.get() == &root; });
  if (it == m_bodies.end()) {
    // A whole body gets no entry, so its materials are not touched.
    if (target >= 1) return;
    it = m_bodies.insert(m_bodies.end(), Body{Ref<SceneObject>(&root), 1, {}});
  }
  Body& body = *it;
  const float step = speed * dt;
  // Stops exactly on the target, so a rising body reaches 1 and the `alpha < 1` test in
  // onLateUpdate() lets it go.
  body.alpha = target > body.alpha ? std::min(target, body.alpha + step)
                                   : std::max(target, body.alpha - step);
  // A weapon picked up or an outfit put on while faded joins in.
  for (MeshRenderer* m : root.getComponentsInChildren<MeshRenderer>()) {
    const bool known = std::any_of(body.parts.begin(), body.parts.end(),
                                   [&](const Part& p) { return p.mesh.get() == m; });
    if (known) continue;
    // Read before apply() changes the mesh; a part already known is skipped above, or its faded
    // alpha would be recorded as the original.
    const Material& drawn = m->drawnMaterial();
    body.parts.push_back({Ref<MeshRenderer>(m), drawn.color.a, drawn.transparent});
  }
  apply(body);
}

void CameraFade::apply(Body& body) {
  for (Part& p : body.parts) {
    MeshRenderer* m = p.mesh.get();
    if (!m) continue;
    Material& own = m->ownMaterial();
    // Scaled from the recorded alpha, so repeated ticks do not compound: a part of 0.5 on a body
    // at 0.4 is drawn at 0.2.
    own.color.a = p.alpha * body.alpha;
    own.transparent = true;
  }
}

void CameraFade::restore(Body& body) {
  for (Part& p : body.parts) {
    MeshRenderer* m = p.mesh.get();
    if (!m) continue;
    Material& own = m->ownMaterial();
    own.color.a = p.alpha;
    own.transparent = p.transparent;
  }
  body.parts.clear();
}

}  // namespace zf
