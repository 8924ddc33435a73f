/*
 * Builds the shooting fixture in two stages. The constructor lays out what stands before any
 * player does: ground, pick-up list, HUD panel and switched-off effect templates. spawn() then
 * adds the player and wires its shooting to those templates and to three mounts, so aim, shooter,
 * health and the mounts stay null until it or the test sets them. Weapons and dummies are made on
 * demand, and the weapons share the one list.
 */
#include "support/game/ArsenalWorld.h"

#include "core/audio/AudioSource.h"
#include "core/render/ParticleSystem.h"
#include "core/ui/Button.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"

namespace zf::test {

ArsenalWorld::ArsenalWorld() {
  // The shooting reads its buttons through the engine; the player's world added the input as a
  // plain system.
  world.removeSystem(&input);
  engine.setInput(input);
  engine.physics().layers().setName(10, "Ignore Shot");
  ground();
  // The pick-up list the weapons find on their first tick.
  world.hold();
  // An item that was given no list finds it by path, so these names and their nesting must stay as
  // they are.
  SceneObject& rig = world.createObject("TouchControls");
  SceneObject& canvas = world.createObject("TouchControlsCanvas", &rig.transform());
  pickList = &world.createObject("PickUP-Items-List", &canvas.transform());
  SceneObject& view = world.createObject("Viewport", &pickList->transform());
  pickContent = &world.createObject("Content", &view.transform());
  buttonSample = &world.createObject("ButtonSample", &pickContent->transform());
  buttonSample->addComponent<Image>();
  buttonSample->addComponent<Button>();
  world.createObject("Label", &buttonSample->transform()).addComponent<Text>();
  buttonSample->setActive(false);
  pickList->setActive(false);  // shown while it holds buttons
  SceneObject& hud = world.createObject("ScreenHUD");
  // The component sits on ScreenHUD, which stays active, while its panel object is a child that
  // starts switched off.
  panel = &hud.addComponent<WeaponPanel>();
  panel->panel = &world.createObject("WeaponPanel", &hud.transform());
  panel->panel->setActive(false);
  effects = &world.createObject("Effects");
  for (const char* name : {"Tracer", "Sparks", "Blood"})
    world.createObject(name, &effects->transform()).setActive(false);
  world.release();
}

void ArsenalWorld::spawn() {
  rig = makePlayer({0, 0, 0});
  world.hold();
  rig.camera->setPosition({0.4f, 1.5f, -2});
  // This player has no skeleton: the mounts sit on the body.
  Transform* body = &rig.object->transform();
  gunHolder = &world.createObject("GunHolder", body).transform();
  rifleHolster = &world.createObject("RfileHolder", body).transform();
  pistolHolster = &world.createObject("PistolHolder", body).transform();
  aim = &rig.object->addComponent<AimBehaviour>();
  shooter = &rig.object->addComponent<ShootBehaviour>();
  shooter->GunHolder = gunHolder;
  shooter->RfileHolder = rifleHolster;
  shooter->PistolHolder = pistolHolster;
  // The result of find is used unchecked, so the three names must match those the constructor put
  // under Effects.
  shooter->shot = &effects->transform().find("Tracer")->object();
  shooter->sparks = &effects->transform().find("Sparks")->object();
  shooter->blood = &effects->transform().find("Blood")->object();
  health = &rig.object->addComponent<PlayerHealthManager>();
  world.release();
  step(5);
}

InteractiveWeapon& ArsenalWorld::weapon(const WeaponSpec& spec, Vec3 at) {
  world.hold();
  SceneObject& o = world.createObject("Weapon");
  o.transform().setPosition(at);
  o.addComponent<BoxCollider>().setSize({0.1f, 0.2f, 0.8f});
  SceneObject& muzzle = world.createObject("muzzle", &o.transform());
  // Half the collider's length of 0.8, which puts the muzzle at its front end.
  muzzle.transform().setLocalPosition({0, 0, 0.4f});
  muzzle.addComponent<ParticleSystem>().playOnAwake = false;
  auto& w = o.addComponent<InteractiveWeapon>();
  w.label = spec.label;
  w.type = spec.type;
  w.mode = spec.mode;
  w.bulletType = spec.bullets;
  w.mag = spec.mag;
  w.totalBullets = spec.reserve;
  w.burstSize = spec.burstSize;
  w.bulletDamage = spec.damage;
  w.shotRateFactor = spec.rate;
  w.shotSound = Asset<AudioClip>("shotRifle", engine.assets());
  w.reloadSound = Asset<AudioClip>("reloadRifle", engine.assets());
  w.PickViewRoot = pickList;
  w.ButtomSample = buttonSample;
  world.release();
  return w;
}

void ArsenalWorld::take(InteractiveWeapon& w) {
  // A click does nothing while pickable is false; setting it here lets a weapon be taken from
  // beyond reach, such as the default spot 3 units along x.
  w.pickable = true;
  w.OnClick();
}

TargetDummy& ArsenalWorld::dummy(Vec3 at) {
  world.hold();
  SceneObject& o = world.createObject("Dummy");
  o.tag = "Enemy";
  o.transform().setPosition(at);
  auto& body = o.addComponent<Rigidbody>();
  body.setIsKinematic(true);
  body.setUseGravity(false);
  auto& box = o.addComponent<BoxCollider>();
  // Half of the 2.25 height, so the box stands on `at` instead of being centred on it.
  box.setCenter({0, 1.125f, 0});
  box.setSize({0.6f, 2.25f, 0.3f});
  auto& d = o.addComponent<TargetDummy>();
  world.release();
  return d;
}

// Returns after at most 30 steps (0.6 s) whether or not the aim is up, so a test that depends on
// it checks isAiming. The button stays held.
void ArsenalWorld::raiseAim() {
  input.hold("Aim");
  // The aim comes up 0.05 s after the press; the shooting sees "Aim" one frame later.
  for (int i = 0; i < 30 && !shooter->isAiming; ++i)
    step();
}

int ArsenalWorld::activeNamed(const std::string& name) const {
  int n = 0;
  // The final false leaves inactive objects out, so the switched-off templates under Effects do
  // not count toward their own names.
  world.visit(
      [&](SceneObject& o) {
        n += o.name == name ? 1 : 0;
        return true;
      },
      false);
  return n;
}

}  // namespace zf::test
