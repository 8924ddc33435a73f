#pragma once
// The damage base of damageable characters other than the player (enemies, target dummies).
// Shots call TakeDamage on whatever HealthManager they hit; the base ignores it.
#include "core/math/Types.h"
#include "core/object/Reflection.h"

namespace zf {

class HealthManager : public Behaviour {
  ZF_COMPONENT(HealthManager, Behaviour)
 public:
  // A hit of `damage` that struck at `location`, travelling along `direction`.
  virtual void TakeDamage(Vec3 location, Vec3 direction, float damage);
  // What the HUD tells a player about a hit: whether the character still lives, and whether a hit
  // at `location` struck its head. The base is a living thing without a head.
  virtual bool alive() const { return true; }
  virtual bool isHead(Vec3 location) const;
};

}  // namespace zf
