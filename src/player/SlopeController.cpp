/*
 * Works once per frame from the animator's parameters: onUpdate casts a single ray and overwrites
 * the rigidbody's velocity when it meets an obstacle.
 */
#include "player/SlopeController.h"

#include <cmath>

#include "core/engine/Engine.h"
#include "player/ProbeLayers.h"

namespace zf {

namespace {
constexpr int kH = Animator::stringToHash("H");
constexpr int kV = Animator::stringToHash("V");
constexpr int kGrounded = Animator::stringToHash("Grounded");
}  // namespace

ZF_REGISTER(SlopeController) {
  r.field("rig", &SlopeController::rig)
      .field("anim", &SlopeController::anim)
      .field("r", &SlopeController::r)
      .field("Height", &SlopeController::Height)
      .field("D", &SlopeController::D)
      .field("upPower", &SlopeController::upPower);
}

void SlopeController::onCreate() {
  rig = object().getComponentInChildren<Rigidbody>();
  anim = object().getComponentInChildren<Animator>();
}

void SlopeController::onUpdate() {
  if (!anim || !rig) return;
  const float h = anim->getFloat(kH) * r;
  const float v = anim->getFloat(kV) * r;
  // With r at 0.5 the two axes together must exceed 0.2.
  if (std::abs(h) + std::abs(v) <= 0.1f || !anim->getBool(kGrounded)) return;
  const Transform& t = transform();
  const Vec3 body = t.position();
  RaycastHit hit;
  // At the defaults the ray ends level with an upright body's position, so it finds surfaces up to
  // 0.3 above it.
  if (!engine().physics().raycast(body + t.transformDirection({h, Height, v}), vec3::down, hit, D,
                                  kPlayerProbeLayers))
    return;
  if (hit.compareTag("Ground") || hit.compareTag("Player")) return;
  // A hit 0.2 up and 0.5 ahead gives a velocity of 2 up and 5 forward.
  rig->setVelocity(upPower * (hit.point - body));
}

}  // namespace zf
