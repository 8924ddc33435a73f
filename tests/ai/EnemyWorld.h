#pragma once
// A headless world for enemies: Bullet physics, a navigation mesh baked over a flat floor (x and
// z from -40 to 40), the animation step, recorded sounds, the real content folder, an enemy from
// the game's template and a player whose body is the game's character (its head bone and
// controller layer 4 are what enemies look at), standing still on a kinematic body.
#include <string>

#include "ai/AIController.h"
#include "core/anim/Animator.h"
#include "core/nav/NavMeshAgent.h"
#include "core/nav/OffMeshLink.h"
#include "core/physics/BoxCollider.h"
#include "core/scene/Project.h"
#include "health/PlayerHealthManager.h"
#include "support/HeadlessEngine.h"
#include "support/TestWorld.h"

namespace zf::test {

class EnemyWorld : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  LogCapture log;
  HeadlessEngine headless{{.physics = true, .navigation = true, .animation = true}};
  World& world = headless.world();
  Project project;
  SceneObject* player = nullptr;
  PlayerHealthManager* health = nullptr;
  Animator* playerAnim = nullptr;
  SceneObject* effects = nullptr;

  EnemyWorld();
  ~EnemyWorld() override;

  void frame() { world.tick(kDt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      world.tick(kDt);
  }
  BoxCollider& box(const std::string& name, Vec3 center, Vec3 size, int layer = 0);
  // Bakes the mesh over what has been built; call once the level is complete.
  void bake();
  // The player at `at`, facing +z.
  void makePlayer(Vec3 at);
  // An enemy from the template at `at`, turned `heading` degrees about up, after its first tick.
  AIController& enemy(Vec3 at, float heading = 0);
  // The player plays its firing state.
  void playerFires();
  // Wakes an enemy as the player coming near does, and lets it settle.
  void wake(AIController& e);
};

}  // namespace zf::test
