#pragma once
// A practice target: it takes hits until its health is gone, then falls over backwards (a turn
// about its own right axis at its object's origin, which should sit at its feet) and ignores
// further hits until revived. Level switches raise and lay down groups of them; one of a group
// may be the boss, raised last.
//
// `dead` set in the scene makes the dummy start lying down.
#include "core/kit/HealthManager.h"

namespace zf {

class TargetDummy : public HealthManager {
  ZF_COMPONENT(TargetDummy, HealthManager)
 public:
  bool boss = false;
  bool dead = false;
  float maxHealth = 100;
  float health = 100;     // maxHealth from creation unless the dummy starts dead
  float fallAngle = 90;   // degrees it tips over
  float fallTime = 0.3f;  // seconds of game time to fall or stand up; 0 for at once

  // Loses `damage`; at 0 or below it is killed. A dead dummy ignores hits.
  void TakeDamage(Vec3 location, Vec3 direction, float damage) override;
  // Stands up with full health.
  void Revive();
  // Falls down, dead, with no health left.
  void Kill();

  // How far it has fallen: 0 standing, 1 lying.
  float fallen() const { return m_fallen; }

  void onCreate() override;
  void onUpdate() override;

 private:
  void pose();

  Quat m_upright = kIdentity;  // local rotation when standing, as placed
  float m_fallen = 0;
};

}  // namespace zf
