#pragma once
// The player's health, helmet armour, aid kits and carried ammunition. Enemy shots hurt the player
// through TakeDamage, the zone through TakeDamageOne. Below 0 health (not at 0) the death runs
// once: the killer dances, the character falls, the weapon drops and the player's controls go
// off. An aid kit heals through the "Healing" animation, whose addHealth event takes the kit;
// it can be used at 80 % of MaxHealth or less and heals AidKitPower per cent of MaxHealth.
// The five carried counts refill the active weapon's reserve, one batch at a time, whenever that
// reserve is empty.
#include "core/engine/Engine.h"
#include "player/GenericBehaviour.h"

namespace zf {

class Animator;
class AudioSource;
class ShootBehaviour;
class Slider;
class Text;

class DamageIndicator;

class PlayerHealthManager : public GenericBehaviour {
  ZF_COMPONENT(PlayerHealthManager, GenericBehaviour)
 public:
  // In declaration order.
  float MaxHealth = 10000;  // set on the first tick from the difficulty (record/Difficulty.h)
  float ExtraHelth = 0;     // helmet armour: while above 0 it takes the whole hit
  float CurHealth = 10000;
  Asset<AudioClip> painClip1, painClip2, painClip3;
  Asset<AudioClip> DyingClip;
  Asset<AudioClip> DestroyHelment;
  Asset<AudioClip> Medcian;
  Ref<Slider> healthBar;
  Ref<Text> AidkitCountText;
  int AidKitPower = 60;  // per cent of MaxHealth
  Ref<Text> Ammo_9Text, Ammo_45Text, Ammo_556Text, Ammo_762Text, Ammo_12GuageText;
  bool KILLED = false;
  int Aidkits = 0;  // 0 to 5
  Ref<Animator> playerAnim;
  Ref<AudioSource> audio;
  Ref<ShootBehaviour> weapons;
  int weapaonID = 0;  // the slot to take up again after healing
  int Ammo_9 = 0, Ammo_45 = 0, Ammo_556 = 0, Ammo_762 = 0, Ammo_12Guage = 0;
  static inline Ref<PlayerHealthManager> Instance;  // set on the first tick
  bool addingMedkit = false;
  int tm = 0;  // 0 to 9: the refill check runs when it is 0
  bool TestMode = false;
  Ref<DamageIndicator> damageIndicator;  // the HUD's, told of every hit

  // `location` and `direction` are not used; `enimy` is the attacker's object.
  void TakeDamage(Vec3 location, Vec3 direction, float damage, SceneObject* enimy);
  void TakeDamageOne(float damage);
  void addAmmo(int btype, int size);
  void addAIdkit();
  // Animation event of the healing animation: takes one kit and heals.
  void addHealth();
  // Whether health is low enough for an aid kit.
  bool canHeal() const;
  void fillAmmoToGun();
  void UpdateText();

  // The cap of each carried kind (0 for a value that names no kind).
  static int ammoCap(int btype);
  // The carried count of a kind, or null for a value that names none.
  int* carried(int btype);

  void onStart() override;
  void onUpdate() override;

 private:
  // Shared by both damage calls; `enimy` is null for TakeDamageOne.
  void damage(float amount, SceneObject* enimy, bool pain);
  void die(SceneObject* enimy);
  void setHealthBar(float value);
};

}  // namespace zf
