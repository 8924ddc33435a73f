/*
 * Turns the motion of two foot bones into step sounds, once a frame. onUpdate settles landing,
 * speed and lift for both feet, then measures the foot whose turn it is and asks sound() for a
 * clip once that foot is low. sound() compares oldDist with maxDist, so onUpdate has to store the
 * old peak before raising it. A finished step clears both heights, and drawClip picks the next
 * clip from the index played before.
 */
#include "player/Footsteps.h"

#include <algorithm>

#include "core/engine/Engine.h"
#include "core/math/Math.h"

namespace zf {

ZF_ENUM(Footsteps::Foot, {{"LEFT", 0}, {"RIGHT", 1}});

ZF_REGISTER(Footsteps) {
  r.field("stepClips", &Footsteps::stepClips)
      .field("anim", &Footsteps::anim)
      .field("index", &Footsteps::index)
      .field("lFoot", &Footsteps::lFoot)
      .field("rFoot", &Footsteps::rFoot)
      .field("dist", &Footsteps::dist)
      .field("groundedBool", &Footsteps::groundedBool)
      .field("crouchFloat", &Footsteps::crouchFloat)
      .field("grounded", &Footsteps::grounded)
      .field("step", &Footsteps::step)
      .field("oldDist", &Footsteps::oldDist)
      .field("maxDist", &Footsteps::maxDist)
      .field("vol", &Footsteps::vol)
      .method("PlayFootStep", &Footsteps::PlayFootStep);
}

void Footsteps::onCreate() {
  anim = getComponent<Animator>();
  if (anim) {
    lFoot = anim->getBoneTransform(HumanBodyBones::LeftFoot);
    rFoot = anim->getBoneTransform(HumanBodyBones::RightFoot);
  }
  groundedBool = Animator::stringToHash("Grounded");
  crouchFloat = Animator::stringToHash("Crouch");
}

void Footsteps::onUpdate() {
  if (!anim) return;
  const bool nowGrounded = anim->getBool(groundedBool);
  if (!grounded && nowGrounded) {  // landing, on both feet
    PlayFootStep();
    m_lifted[0] = m_lifted[1] = false;
  }
  grounded = nowGrounded;
  const bool crouching = anim->getBool(crouchFloat);
  m_crouching = crouching;
  const float gate = crouching ? kMinCrouchedSpeed : kMinSpeed;
  if (!grounded || math::magnitude(anim->velocity()) <= gate) return;
  const float height = crouching ? kCrouchedStepHeight : kStandingStepHeight;
  const float origin = transform().position().y;
  if (lFoot && lFoot->position().y - origin > height) m_lifted[0] = true;
  if (rFoot && rFoot->position().y - origin > height) m_lifted[1] = true;
  oldDist = maxDist;
  const Ref<Transform>& foot = step == Foot::LEFT ? lFoot : rFoot;
  if (!foot) return;
  dist = foot->position().y - origin;
  maxDist = std::max(maxDist, dist);
  if (dist <= height) {
    bool& lifted = m_lifted[static_cast<int>(step)];
    // A foot that has stayed down skips sound(), which would clear the measured heights. When
    // sound() answers false the lift is kept for this foot's next turn.
    if (lifted && sound()) lifted = false;
    step = step == Foot::LEFT ? Foot::RIGHT : Foot::LEFT;
  }
}

int Footsteps::drawClip(int previous) const {
  const int count = static_cast<int>(stepClips.size());
  // A draw among two clips could give just 0, so the loop below would not end after clip 0; two
  // clips swap by 1 - previous instead.
  if (count < 3) return count == 2 ? 1 - std::clamp(previous, 0, 1) : 0;
  int drawn = previous;
  // The last clip is never drawn; with three or more clips another than the previous one is.
  while (drawn == previous)
    drawn = engine().random().range(0, count - 1);
  return drawn;
}

void Footsteps::PlayFootStep() {
  sound();
}

bool Footsteps::sound() {
  // Example: a foot peaks at 0.3 and falls to 0.1; oldDist and maxDist are then both 0.3, and the
  // step may sound.
  if (oldDist < maxDist) return false;  // the foot is still rising
  const int previous = index;
  oldDist = maxDist = 0;
  if (stepClips.empty()) return true;
  index = drawClip(previous);
  engine().audio().playClipAtPoint(stepClips[index], transform().position(),
                                   m_crouching ? vol * kCrouchedVolume : vol);
  return true;
}

}  // namespace zf
