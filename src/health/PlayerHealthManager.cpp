/*
 * Holds the player's health, helmet armour, aid kits and carried ammunition, and runs hits, death,
 * healing and refills on them. Both damage entry points go through damage(), which spends armour
 * before health and calls die() once. Healing is driven by the animator: onUpdate starts the
 * animation and puts the weapon away while it plays, and addHealth spends the kit. Carried rounds
 * move into an empty weapon from onUpdate every few ticks. HealthHud reads this state through
 * Instance.
 */
#include "health/PlayerHealthManager.h"

#include <algorithm>
#include <string>

#include "core/anim/Animator.h"
#include "core/audio/AudioSource.h"
#include "core/engine/Engine.h"
#include "core/ui/Slider.h"
#include "core/ui/Text.h"
#include "hud/DamageIndicator.h"
#include "player/AimBehaviour.h"
#include "player/BasicBehaviour.h"
#include "player/ClothManager.h"
#include "player/MoveBehaviour.h"
#include "record/Difficulty.h"
#include "stats/MatchStats.h"
#include "weapons/InteractiveWeapon.h"
#include "weapons/ShootBehaviour.h"

namespace zf {

namespace {
constexpr float kHealCap = 100000;
// The aid kit's gate and its heal are per cent of full health: 80 and AidKitPower of 100, or
// 8,000 and 6,000 of 10,000.
constexpr float kAidKitGatePercent = 80;
constexpr float kTestModeHealth = 100000;
constexpr int kRefillEvery = 10;  // frame ticks
constexpr const char* kAidCountPath = "TouchControls/TouchControlsCanvas/AidButton/HealthText";
constexpr int kHeal = Animator::stringToHash("heal");
constexpr int kDie = Animator::stringToHash("Die");
// The hand IK manager lives with the body details; it is switched off by name when present.
constexpr const char* kHandsManager = "HandsManager";
}  // namespace

ZF_REGISTER(PlayerHealthManager) {
  r.field("MaxHealth", &PlayerHealthManager::MaxHealth)
      .field("ExtraHelth", &PlayerHealthManager::ExtraHelth)
      .field("CurHealth", &PlayerHealthManager::CurHealth)
      .field("painClip1", &PlayerHealthManager::painClip1)
      .field("painClip2", &PlayerHealthManager::painClip2)
      .field("painClip3", &PlayerHealthManager::painClip3)
      .field("DyingClip", &PlayerHealthManager::DyingClip)
      .field("DestroyHelment", &PlayerHealthManager::DestroyHelment)
      .field("Medcian", &PlayerHealthManager::Medcian)
      .field("healthBar", &PlayerHealthManager::healthBar)
      .field("AidkitCountText", &PlayerHealthManager::AidkitCountText)
      .field("AidKitPower", &PlayerHealthManager::AidKitPower)
      .field("Ammo_9Text", &PlayerHealthManager::Ammo_9Text)
      .field("Ammo_45Text", &PlayerHealthManager::Ammo_45Text)
      .field("Ammo_556Text", &PlayerHealthManager::Ammo_556Text)
      .field("Ammo_762Text", &PlayerHealthManager::Ammo_762Text)
      .field("Ammo_12GuageText", &PlayerHealthManager::Ammo_12GuageText)
      .field("KILLED", &PlayerHealthManager::KILLED)
      .field("Aidkits", &PlayerHealthManager::Aidkits)
      .field("playerAnim", &PlayerHealthManager::playerAnim)
      .field("audio", &PlayerHealthManager::audio)
      .field("weapons", &PlayerHealthManager::weapons)
      .field("weapaonID", &PlayerHealthManager::weapaonID)
      .field("Ammo_9", &PlayerHealthManager::Ammo_9)
      .field("Ammo_45", &PlayerHealthManager::Ammo_45)
      .field("Ammo_556", &PlayerHealthManager::Ammo_556)
      .field("Ammo_762", &PlayerHealthManager::Ammo_762)
      .field("Ammo_12Guage", &PlayerHealthManager::Ammo_12Guage)
      .field("addingMedkit", &PlayerHealthManager::addingMedkit)
      .field("tm", &PlayerHealthManager::tm)
      .field("TestMode", &PlayerHealthManager::TestMode)
      .field("damageIndicator", &PlayerHealthManager::damageIndicator)
      .method("TakeDamage", &PlayerHealthManager::TakeDamage)
      .method("TakeDamageOne", &PlayerHealthManager::TakeDamageOne)
      .method("addAmmo", &PlayerHealthManager::addAmmo)
      .method("addAIdkit", &PlayerHealthManager::addAIdkit)
      .method("addHealth", &PlayerHealthManager::addHealth)
      .method("fillAmmoToGun", &PlayerHealthManager::fillAmmoToGun)
      .method("UpdateText", &PlayerHealthManager::UpdateText);
}

// Largest number of rounds that can be carried of a type; an unknown type gives 0. A new type
// needs a case both here and in carried().
int PlayerHealthManager::ammoCap(int btype) {
  switch (btype) {
    case InteractiveWeapon::Ammo_9:
      return 400;
    case InteractiveWeapon::Ammo_45:
      return 350;
    case InteractiveWeapon::Ammo_556:
      return 300;
    case InteractiveWeapon::Ammo_762:
      return 250;
    case InteractiveWeapon::Ammo_12Guage:
      return 100;
    default:
      return 0;
  }
}

// Returns the address of the counter so that callers can change it in place. Unknown types give
// null, which has to be checked before use.
int* PlayerHealthManager::carried(int btype) {
  switch (btype) {
    case InteractiveWeapon::Ammo_9:
      return &Ammo_9;
    case InteractiveWeapon::Ammo_45:
      return &Ammo_45;
    case InteractiveWeapon::Ammo_556:
      return &Ammo_556;
    case InteractiveWeapon::Ammo_762:
      return &Ammo_762;
    case InteractiveWeapon::Ammo_12Guage:
      return &Ammo_12Guage;
    default:
      return nullptr;
  }
}

void PlayerHealthManager::onStart() {
  // The difficulty of this match, kept for the whole of it.
  const Difficulty difficulty = storedDifficulty(engine().prefs());
  // Replaces whatever MaxHealth the scene stored, and must run before CurHealth is filled from it
  // below.
  MaxHealth = fullHealth(difficulty);
  if (MatchStats* stats = MatchStats::of(&object()))
    stats->difficulty = static_cast<int>(difficulty);
  // From here on HealthHud has a player to read.
  Instance = this;
  if (!AidkitCountText)
    if (SceneObject* o = world().find(kAidCountPath)) AidkitCountText = o->getComponent<Text>();
  // The slider clamps what it reads back, so on a range of 0 to 1 this shows a full bar. Later
  // updates send the fraction CurHealth / MaxHealth.
  if (healthBar) healthBar->setValue(100);
  CurHealth = MaxHealth;
  playerAnim = object().getComponentInChildren<Animator>();
  audio = object().getComponentInChildren<AudioSource>();
  weapons = object().getComponentInChildren<ShootBehaviour>();
  damageIndicator = world().findObjectOfType<DamageIndicator>();
  UpdateText();
}

// The two vectors are ignored. The statistics receive the full amount, even when the helmet
// absorbed it, and are told after any death has been handled.
void PlayerHealthManager::TakeDamage(Vec3, Vec3, float amount, SceneObject* enimy) {
  damage(amount, enimy, true);
  if (damageIndicator) damageIndicator->EnemyHit(enimy);
  if (MatchStats* stats = MatchStats::of(&object())) stats->DamageTaken(amount, false);
}

// Damage without an enemy: no pain clip is played, no killer dances, and the statistics get true
// as their second argument.
void PlayerHealthManager::TakeDamageOne(float amount) {
  damage(amount, nullptr, false);
  if (damageIndicator) damageIndicator->ZoneHit();
  if (MatchStats* stats = MatchStats::of(&object())) stats->DamageTaken(amount, true);
}

void PlayerHealthManager::damage(float amount, SceneObject* enimy, bool pain) {
  // Health is topped up before the hit is subtracted, so without armour a hit of 500 leaves
  // 99,500.
  if (TestMode) CurHealth = kTestModeHealth;
  if (ExtraHelth > 0) {
    // The helmet takes the whole hit, however far it exceeds what is left of the armour.
    ExtraHelth -= amount;
    // Armour 10 hit for 50 ends at -40 with health unchanged. The next hit finds no positive
    // armour and goes to health, so the helmet is removed once per set of armour.
    if (ExtraHelth <= 0) {
      if (auto* cloth = getComponent<ClothManager>()) cloth->RemoveHelmet();
      if (audio) audio->playOneShot(DestroyHelment);
    }
  } else {
    CurHealth -= amount;
  }
  if (pain) {
    // The null entries make some draws silent: 0 and 4 play nothing, while 1 to 3 pick a clip. The
    // range drawn below has to match the length of this array.
    const Asset<AudioClip>* clips[] = {nullptr, &painClip1, &painClip2, &painClip3, nullptr};
    if (const auto* clip = clips[engine().random().range(0, 5)])
      engine().audio().playClipAtPoint(*clip, transform().position(), 2);
  }
  // Death needs a value below zero, so a hit that leaves exactly 0 does not kill. KILLED keeps
  // later hits from running die() again.
  if (CurHealth < 0 && !KILLED) die(enimy);
  setHealthBar(CurHealth / MaxHealth);
}

void PlayerHealthManager::die(SceneObject* enimy) {
  // The killer (the first component at or below it that can) dances. By name: enemies are built
  // on the player's health, not below it.
  if (enimy)
    for (Behaviour* b : enimy->getComponentsInChildren<Behaviour>())
      if (b->classInfo().method("Dance")) {
        b->object().sendMessage("Dance");
        // One message is enough; without the break, every further component with such a method
        // would cause another send.
        break;
      }
  if (behaviourManager)
    if (Animator* a = behaviourManager->GetAnim()) a->setBool(kDie, true);
  if (weapons) weapons->dropWeapon();
  engine().audio().playClipAtPoint(DyingClip, transform().position(), 2);
  if (weapons) weapons->setEnabled(false);
  if (auto* move = getComponent<MoveBehaviour>()) move->setEnabled(false);
  if (const ClassInfo* hands = Registry::find(kHandsManager))
    if (auto* b = dynamic_cast<Behaviour*>(object().getComponent(*hands))) b->setEnabled(false);
  if (auto* aim = getComponent<AimBehaviour>()) aim->setEnabled(false);
  if (behaviourManager) behaviourManager->setEnabled(false);
  setEnabled(false);
  // Read by damage() to make death happen once, and by HealthHud to hide the low-health pulse.
  KILLED = true;
}

// Uses the notifying setter, so listeners of the bar hear of changes. Values outside the slider's
// range, such as a negative fraction after a fatal hit, are clamped when read.
void PlayerHealthManager::setHealthBar(float value) {
  if (healthBar) healthBar->setValue(value);
}

// A heal passes through three steps over several frames: the button sets the trigger, entering the
// "Healing" state puts the weapon away, and leaving it brings the weapon back. addingMedkit
// remembers that the middle step has been done. The kit is spent in addHealth, not here.
void PlayerHealthManager::onUpdate() {
  if (AidkitCountText) AidkitCountText->text = std::to_string(Aidkits);
  Animator* anim = playerAnim.get();
  const bool healing = anim && anim->getCurrentStateInfo(0).isName("Healing");
  // One heal at a time: a tap while the last one is still asked for or blending in is ignored.
  const bool busy =
      healing || addingMedkit ||
      (anim && (anim->getBool(kHeal) ||
                (anim->isInTransition(0) && anim->getNextStateInfo(0).isName("Healing"))));
  // Without an animator no heal can start, because the later steps depend on its state.
  if (engine().input().getButtonDown("Aidkit") && Aidkits >= 1 && canHeal() && anim && !busy) {
    if (audio) {
      audio->setClip(Medcian);
      audio->play();
    }
    anim->setTrigger(kHeal);
  }
  // Runs on the first update that sees the state. Without the flag, the next update would call
  // SelectWeapon(0) again and overwrite the weaponID remembered for afterwards.
  if (healing && !addingMedkit) {
    addingMedkit = true;
    if (weapons) {
      weapaonID = weapons->SelectWeapon(0);
      weapons->setEnabled(false);
    }
  }
  // The animation has ended or was interrupted; either way the weapon component is switched on
  // again and the remembered selection restored.
  if (addingMedkit && !healing) {
    if (weapons) weapons->setEnabled(true);
    if (audio) audio->stop();
    addingMedkit = false;
    if (weapons) weapons->SelectWeapon(weapaonID);
  }
  // The counter runs from 0 to 9, so a refill is tried on every tenth update. Comparing with >=
  // also brings a larger stored value back to 0.
  if (tm == 0 && weapons && weapons->activeWeapon >= 1) fillAmmoToGun();
  if (++tm >= kRefillEvery) tm = 0;
}

void PlayerHealthManager::addHealth() {
  // The count is not checked here; onUpdate asks for at least one kit before it starts the
  // animation.
  --Aidkits;
  // The ceiling is kHealCap, not MaxHealth: with 10,000 full and a power of 60, healing at 8,000
  // gives 14,000, which HealthHud shows as 140.
  CurHealth = std::min(CurHealth + MaxHealth * static_cast<float>(AidKitPower) / 100, kHealCap);
  setHealthBar(CurHealth / MaxHealth);
}

bool PlayerHealthManager::canHeal() const {
  // The gate is inclusive: with 10,000 full, 8,000 may heal and 8,001 may not.
  return CurHealth <= MaxHealth * kAidKitGatePercent / 100;
}

void PlayerHealthManager::addAIdkit() {
  // Five kits are the most this can reach: 4 becomes 5, and 5 stays.
  if (Aidkits <= 4) ++Aidkits;
}

void PlayerHealthManager::addAmmo(int btype, int size) {
  if (int* count = carried(btype)) *count += size;
  // Clamps every type, not just the one added to: 390 rounds of Ammo_9 plus 30 end at 400. The
  // pointer is used unchecked, so each enumerator from Ammo_9 to Ammo_12Guage needs a case in
  // carried().
  for (int kind = InteractiveWeapon::Ammo_9; kind <= InteractiveWeapon::Ammo_12Guage; ++kind)
    *carried(kind) = std::min(*carried(kind), ammoCap(kind));
  UpdateText();
}

void PlayerHealthManager::fillAmmoToGun() {
  if (!weapons || weapons->activeWeapon < 1) return;
  // A weapon with rounds left is not topped up; the refill waits until it is empty.
  if (weapons->GetBullets() != 0) return;
  const int kind = weapons->getCurrentBulletType();
  if (int* count = carried(kind)) {
    const int batch = kind == InteractiveWeapon::Ammo_12Guage ? 10 : 60;
    // Never hands over more than is carried: 150 rounds of Ammo_9 give 60 and leave 90, while 45
    // give 45 and leave 0.
    const int n = std::min(*count, batch);
    weapons->FillBullets(n);
    *count -= n;
  }
  UpdateText();
}

void PlayerHealthManager::UpdateText() {
  // Labels are optional, so an unset one is skipped.
  auto show = [](const Ref<Text>& t, int n) {
    if (t) t->text = std::to_string(n);
  };
  show(Ammo_9Text, Ammo_9);
  show(Ammo_45Text, Ammo_45);
  show(Ammo_556Text, Ammo_556);
  show(Ammo_762Text, Ammo_762);
  show(Ammo_12GuageText, Ammo_12Guage);
}

}  // namespace zf
