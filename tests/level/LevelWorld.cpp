/*
 * Sets up the world for the level tests and moves its player. The constructor prepares content and
 * physics before the player and the clock are made. Tests then place trigger boxes and push the
 * kinematic player into them, one frame at a time.
 */
#include "LevelWorld.h"

#include "core/kit/KitNames.h"
#include "core/physics/CapsuleCollider.h"
#include "core/render/MeshRenderer.h"
#include "core/scene/Assets.h"
#include "support/SourceTree.h"

namespace zf::test {

LevelWorld::LevelWorld() {
  engine.assets().setContentRoot(sourceContent().string());
  physics = std::make_unique<BulletPhysicsServer>(world);
  SceneObject& p = world.createObject("Player");
  p.tag = "Player";
  p.transform().setPosition(kAway);
  auto& body = p.addComponent<Rigidbody>();
  body.setIsKinematic(true);
  auto& capsule = p.addComponent<CapsuleCollider>();
  // Half of the 1.8 height puts the capsule's foot at the object's origin, so positions are given
  // at ground level.
  capsule.setCenter({0, 0.9f, 0});
  capsule.setRadius(0.35f);
  capsule.setHeight(1.8f);
  player = &p;
  clock = &world.createObject(kit::kTimerName).addComponent<TimeTrialClock>();
}

LevelWorld::~LevelWorld() {
  physics.reset();
}

void LevelWorld::movePlayer(Vec3 at, int n) {
  player->getComponent<Rigidbody>()->setPosition(at);
  step(n);
}

SceneObject& LevelWorld::volumeObject(const std::string& name, Vec3 at) {
  SceneObject& o = world.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<MeshRenderer>();
  auto& trigger = o.addComponent<BoxCollider>();
  trigger.setSize({1, 2, 1});
  trigger.setCenter({0, 1, 0});
  trigger.setIsTrigger(true);
  return o;
}

}  // namespace zf::test
