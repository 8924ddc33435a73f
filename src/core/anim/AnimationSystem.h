#pragma once
// The world's animation step. Each frame, every enabled Animator on an active object in turn (in
// the order they were created) advances and poses its bones, fires its animation events, then
// runs its IK pass and solves its IK goals; one animator's work is done before the next one's
// starts, while its bones are still at hand.
//
//   AnimationSystem animation(world);   // joins the world; leaves it when destroyed
#include <vector>

#include "core/object/FrameSystem.h"
#include "core/object/Ref.h"

namespace zf {

class Animator;
class World;

class AnimationSystem final : public FrameSystem {
 public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void animate(float deltaTime) override;

  // Animators join when created; those made before the system are found at its first step.
  void add(Animator& animator);
  void remove(Animator& animator);

 private:
  World& m_world;
  std::vector<Ref<Animator>> m_animators;
  bool m_scanned = false;
};

}  // namespace zf
