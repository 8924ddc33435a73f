/*
 * Sets up physics, animation and the real content on top of the headless world, and builds the
 * bodies that tests put in it. makePlayer() returns a PlayerRig of plain pointers that own
 * nothing, so a rig is good only while its objects live. Boxes get a collider and no rigidbody,
 * which keeps the ground static.
 */
#include "support/game/PlayerWorld.h"

#include <filesystem>

#include "core/audio/AudioSource.h"
#include "core/scene/Assets.h"
#include "support/SourceTree.h"

namespace zf::test {

namespace {
std::string contentDir() {
  return sourceContent().string();
}
}  // namespace

PlayerWorld::PlayerWorld() {
  engine.assets().setContentRoot(contentDir());
  physics = std::make_unique<BulletPhysicsServer>(world);
  animation = std::make_unique<AnimationSystem>(world);
}

// Members go before the base class: animation first, then physics, then the world both were built
// on.
PlayerWorld::~PlayerWorld() {}

BoxCollider& PlayerWorld::box(const std::string& name, Vec3 center, Vec3 size) {
  SceneObject& o = world.createObject(name);
  o.transform().setPosition(center);
  auto& c = o.addComponent<BoxCollider>();
  c.setSize(size);
  return c;
}

PlayerRig PlayerWorld::makePlayer(Vec3 position, bool withMove) {
  PlayerRig rig;
  world.hold();
  SceneObject& camera = world.createObject("PlayerCamera");
  rig.camera = &camera.transform();
  SceneObject& p = world.createObject("Player");
  rig.object = &p;
  p.tag = "Player";
  p.setLayer(kPlayerLayer);
  p.transform().setPosition(position);
  rig.anim = &p.addComponent<Animator>();
  rig.anim->controller = Asset<AnimatorController>("Character", engine.assets());
  rig.anim->applyRootMotion = true;
  rig.body = &p.addComponent<Rigidbody>();
  rig.body->setMass(70);
  rig.body->setConstraints(RigidbodyConstraints::FreezeRotation);
  rig.capsule = &p.addComponent<CapsuleCollider>();
  // With a height of 1.8, the centre at 0.9 puts the capsule's foot at the object's position: a
  // player placed at y = 0 stands on the ground's top.
  rig.capsule->setCenter({0, 0.9f, 0});
  rig.capsule->setRadius(0.35f);
  rig.capsule->setHeight(1.8f);
  p.addComponent<AudioSource>().playOnAwake = false;
  rig.manager = &p.addComponent<BasicBehaviour>();
  rig.manager->playerCamera = rig.camera;
  if (withMove) {
    rig.move = &p.addComponent<MoveBehaviour>();
    rig.move->CantJump = Asset<AudioClip>("jumpRefused", engine.assets());
  }
  world.release();
  return rig;
}

}  // namespace zf::test
