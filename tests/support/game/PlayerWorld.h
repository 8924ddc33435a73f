#pragma once
// A headless world for the player's behaviours: Bullet physics, the animation step, scripted
// touch input and recorded sounds, the real content folder (the character's controller), frames
// of one physics step each, and builders for the ground, boxes and a player like the template's.
#include <memory>
#include <string>

#include "core/anim/AnimationSystem.h"
#include "core/anim/Animator.h"
#include "core/input/InputSystem.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Layers.h"
#include "core/physics/Rigidbody.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/headless/RecordingAudio.h"
#include "player/BasicBehaviour.h"
#include "player/MoveBehaviour.h"
#include "support/TestWorld.h"

namespace zf::test {

struct PlayerRig {
  SceneObject* object = nullptr;
  Animator* anim = nullptr;
  Rigidbody* body = nullptr;
  CapsuleCollider* capsule = nullptr;
  BasicBehaviour* manager = nullptr;
  MoveBehaviour* move = nullptr;  // null when built without locomotion
  Transform* camera = nullptr;    // the camera the body's turning follows
};

class PlayerWorld : public TestWorld {
 protected:
  static constexpr double kStep = 0.02;  // one frame, one physics step
  static constexpr int kPlayerLayer = 8;

  InputSystem& input = headless.input;
  RecordingAudio& audio = headless.audio;
  std::unique_ptr<BulletPhysicsServer> physics;
  std::unique_ptr<AnimationSystem> animation;

  PlayerWorld();
  ~PlayerWorld() override;

  void step(int n = 1) { frames(n, kStep); }

  BoxCollider& box(const std::string& name, Vec3 center, Vec3 size);
  // A static slab whose top is at y = 0.
  BoxCollider& ground() { return box("Ground", {0, -0.5f, 0}, {60, 1, 60}); }
  // The player's body, animator and behaviours, as on the player template; its camera is a
  // plain object looking where the player looks.
  PlayerRig makePlayer(Vec3 position, bool withMove = true);
};

}  // namespace zf::test
