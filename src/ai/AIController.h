#pragma once
// An enemy. Dormant until the player comes within 70 units; then it warns, roams its navigation
// mesh, spots the player in front of it or hears the player fire, chases, fires back, crosses
// navigation links by jumping, and flees once out of ammunition. Hit through TakeDamage; below 0
// HEALTH it dies, pays its coins through the match controller after 5 s and is gone after 10 s.
// It counts as alive while HEALTH >= 0. When the player has died it dances and stops.
#include <vector>

#include "core/engine/Engine.h"
#include "core/kit/HealthManager.h"
#include "core/math/Math.h"
#include "core/object/Reflection.h"

namespace zf {

class AimIK;
class Animator;
class AudioSource;
class LookAtIK;
class NavMeshAgent;
class Rigidbody;
class SavePlayerData;

class AIController : public HealthManager {
  ZF_COMPONENT(AIController, HealthManager)
 public:
  // In declaration order.
  Ref<Animator> anim;
  Ref<Transform> tar;  // the player's root
  Ref<Transform> muzzle;
  Ref<SceneObject> shot, sparks, blood;  // effect templates
  Ref<SceneObject> OwnWeapon;
  float bullets = 100;  // reserve
  float Mag = 10;
  float MagSize = 20;
  float HEALTH = 100;  // set to 50 on the first tick
  int Demage = 10;
  Ref<Transform> TarHead;  // the player's head bone
  Asset<AudioClip> shootClip, reloadClip;
  Asset<AudioClip> painClip1, painClip2, DyingClip;
  Asset<AudioClip> OyeClip1;
  Asset<AudioClip> notefy;
  Ref<SceneObject> EnemyWaringMsg;
  float sideSpeed = 0.5f;
  bool CanCrouch = false;
  float shootAccuricy = 1;
  Ref<NavMeshAgent> Ai;
  Vec3 target{0, 0, 0};
  Ref<Transform> head;  // head bone: the auto-aim target
  Ref<Rigidbody> rig;
  bool action = false;  // alerted, for good
  Ref<AudioSource> audio;
  Ref<Animator> tarAnimator;
  Ref<SavePlayerData> playerData;
  Ref<AimIK> AimIk;
  Ref<LookAtIK> lookAt;
  int count = 0;  // pursuit memory, in steps
  Quat look{1, 0, 0, 0};
  float angleZ = 0;
  float dist = 0;
  float speed = 0;
  float jumping = 0, jumping1 = 0;
  Vec3 jumpDirection{0, 0, 0};
  bool Detected = false;
  bool EnableEnemy = false;
  float wTime = 0;
  bool showW = false;
  float shootDistance = 15;
  bool sided = true;
  float h = 0;
  float ShootTime = 0, miniShootTime = 0.2f, MaxShootTime = 1.5f;
  int coin = 15;  // reward paid on death

  void DetectPlayer();
  void BasicMovement();
  Vec3 RandomNavmeshLocation(float radius);
  Vec3 RandomLocationNearPlayer(float radius);

  void shoot();
  void DrawShoot(Vec3 destination, Vec3 targetNormal, Transform* parent, bool placeSparks,
                 bool placeBulletHole, bool BLOOD);
  Routine side();
  void EndReloadWeapon();
  void TakeDamage(Vec3 location, Vec3 direction, float damage) override;
  bool alive() const override { return HEALTH >= 0; }
  // At or above the head bone (the base of the skull).
  bool isHead(Vec3 location) const override;
  Routine die();
  // Pays `coin` through the match controller, once: the death routine does 5 s after the
  // killing hit, and a player leaving the match before then is paid on the way out.
  void PayCoin();
  void Dance();

  // Shots fired at the player that struck it, for scenarios and the benchmark.
  int playerHits = 0;
  bool coinPaid = false;

  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  void linkJump();
  // The agent holds where the enemy stands: corpses and dancers walk nowhere.
  void halt();
  // Lets go of OwnWeapon: it falls as a loose body and comes to rest on the ground.
  void dropWeapon();
  // Steps 7 and 8 of the movement, once it is known whether the player is in sight.
  void fight();
  void search();
  void flee(bool inSight);
  Vec3 steeringPoint(bool aiming) const;
  bool playerFiring() const;
  Vec3 nearestOnMesh(Vec3 centre, float radius);
  Vec3 playerPosition() const;
  // Tells the HUD's kill feed of this death by the player's hand.
  void reportKill();

  // The muzzle, or the enemy itself when the scene set none (said once).
  const Transform& shotOrigin();

  std::vector<Vec3> m_corners;  // reused path buffer
  bool m_saidNoMuzzle = false;
};

}  // namespace zf
