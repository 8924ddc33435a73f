/*
 * Builds a small level from the real content and puts a player and enemies in it. The constructor
 * loads the project, lays the floor and makes the inactive effect templates that enemy() hands to
 * each AIController. Baking is a separate step, so boxes have to be in place before bake(). The
 * player should exist before enemy(), whose closing frames let the enemy find it.
 */
#include "EnemyWorld.h"

#include "core/physics/CapsuleCollider.h"
#include "core/physics/Rigidbody.h"
#include "core/scene/Assets.h"
#include "core/scene/SceneFile.h"
#include "support/SourceTree.h"

namespace zf::test {

EnemyWorld::EnemyWorld() {
  project = Project::load(sourceContent().string());
  headless.engine.setProject(project);
  box("Floor", {0, -0.5f, 0}, {80, 1, 80});
  effects = &world.createObject("Effects");
  for (const char* name : {"Tracer", "Sparks", "Blood"})
    world.createObject(name, &effects->transform()).setActive(false);
}

EnemyWorld::~EnemyWorld() {}

BoxCollider& EnemyWorld::box(const std::string& name, Vec3 center, Vec3 size, int layer) {
  SceneObject& o = world.createObject(name);
  o.transform().setPosition(center);
  o.setLayer(layer);
  auto& b = o.addComponent<BoxCollider>();
  b.setSize(size);
  return b;
}

void EnemyWorld::bake() {
  ASSERT_TRUE(headless.navigation->bake());
}

void EnemyWorld::makePlayer(Vec3 at) {
  // Tag, layer, body and health are set between hold and release, so the player is complete when
  // the world takes it up.
  world.hold();
  player = &SceneFile::instantiateTemplate(world, "Character", project);
  player->name = "Player";
  player->tag = "Player";
  player->setLayer(8);
  player->transform().setPosition(at);
  auto& body = player->addComponent<Rigidbody>();
  body.setIsKinematic(true);
  auto& capsule = player->addComponent<CapsuleCollider>();
  capsule.setCenter({0, 0.9f, 0});
  capsule.setRadius(0.35f);
  capsule.setHeight(1.8f);
  health = &player->addComponent<PlayerHealthManager>();
  playerAnim = player->getComponent<Animator>();
  // Otherwise an animation could carry the player off its spot.
  playerAnim->applyRootMotion = false;
  world.release();
}

AIController& EnemyWorld::enemy(Vec3 at, float heading) {
  world.hold();
  SceneObject& o = SceneFile::instantiateTemplate(world, "Enemy", project);
  o.transform().setPosition(at);
  o.transform().setRotation(math::euler(0, heading, 0));
  auto* e = o.getComponent<AIController>();
  e->shot = &effects->transform().find("Tracer")->object();
  e->sparks = &effects->transform().find("Sparks")->object();
  e->blood = &effects->transform().find("Blood")->object();
  world.release();
  frames(2);  // first tick, then the player is found
  return *e;
}

void EnemyWorld::playerFires() {
  playerAnim->play("rifle_shot", 4);
  // The tick brings the firing state into effect before the test goes on.
  frame();
}

void EnemyWorld::wake(AIController& e) {
  e.DetectPlayer();
  frames(2);
}

}  // namespace zf::test
