#pragma once
// Step sounds of a walking or running character: one on landing, and one each time the measured
// foot comes down to the ground (0.15 above the body's origin standing, 0.11 crouched) after it
// stopped rising, while grounded and moving faster than 1.6 units per second (crouched: 0.3, at
// half the volume). The feet take turns, and a foot sounds again only once it has been lifted above
// that height since the last step sound: both feet resting on the ground in mid-stride are one
// step, not one a frame. A clip is drawn from the list but never its last one, nor the one played
// before.
//
// With fewer than three clips there is nothing to draw from: one clip plays every time, two take
// turns, none stay silent.
#include <vector>

#include "core/anim/Animator.h"
#include "core/engine/Engine.h"
#include "core/object/Reflection.h"

namespace zf {

class Footsteps : public Behaviour {
  ZF_COMPONENT(Footsteps, Behaviour)
 public:
  enum class Foot { LEFT = 0, RIGHT = 1 };

  static constexpr float kMinSpeed = 1.6f;
  static constexpr float kMinCrouchedSpeed = 0.3f;  // a crouched walk is slower than kMinSpeed
  static constexpr float kCrouchedVolume = 0.5f;    // of vol
  static constexpr float kCrouchedStepHeight = 0.11f;
  static constexpr float kStandingStepHeight = 0.15f;

  // In declaration order; the scene sets stepClips and vol.
  std::vector<Asset<AudioClip>> stepClips;
  Ref<Animator> anim;
  int index = 0;  // clip played last
  Ref<Transform> lFoot, rFoot;
  float dist = 0;  // measured foot's height above the body's origin this frame
  int groundedBool = Animator::stringToHash("Grounded");
  int crouchFloat = Animator::stringToHash("Crouch");
  bool grounded = false;  // "Grounded" as the previous frame saw it
  Foot step = Foot::LEFT;
  float oldDist = 0;
  float maxDist = 0;  // highest foot height since the last step sound
  float vol = 0.5f;

  // Unless the measured foot is still rising: a clip at the body's position.
  void PlayFootStep();

  void onCreate() override;
  void onUpdate() override;

 private:
  int drawClip(int previous) const;
  bool sound();  // PlayFootStep: false when the foot is still rising
  // Per foot (LEFT, RIGHT): lifted above the step height since the last step sound.
  bool m_lifted[2] = {true, true};
  bool m_crouching = false;
};

}  // namespace zf
