#pragma once
// A headless world for the level's trigger volumes: Bullet physics, recorded sounds, an in-memory
// preference store, the source tree's content, frames of one physics step each, a kinematic player
// that is moved by hand, and the clock on the object "Timer".
#include <memory>
#include <string>

#include "core/kit/TimeTrialClock.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/Rigidbody.h"
#include "core/services/MemoryPreferenceStore.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "platform/headless/RecordingAudio.h"
#include "support/TestWorld.h"

namespace zf::test {

class LevelWorld : public TestWorld {
 protected:
  static constexpr double kStep = 0.02;
  static constexpr Vec3 kAway{0, 0, -50};

  RecordingAudio& audio = headless.audio;
  MemoryPreferenceStore& store = headless.prefs;
  std::unique_ptr<BulletPhysicsServer> physics;
  SceneObject* player = nullptr;
  TimeTrialClock* clock = nullptr;

  LevelWorld();
  ~LevelWorld() override;

  void step(int n = 1) { frames(n, kStep); }
  // Puts the player at `at` and runs one frame (its physics step reports the contacts).
  void movePlayer(Vec3 at, int n = 1);
  // A trigger box of 1 x 2 x 1 standing at `at`, with a renderer. Components added to it between
  // world.hold() and world.release() see their scene-set fields in onCreate.
  SceneObject& volumeObject(const std::string& name, Vec3 at);
};

}  // namespace zf::test
