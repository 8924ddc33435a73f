#pragma once
// The player's health. The player is dead below 0 health, not at 0. Damage, armour, healing and
// ammunition come with the player-health work; this holds the contract others read.
#include "core/object/Reflection.h"

namespace zf {

class PlayerHealthManager : public Behaviour {
  ZF_COMPONENT(PlayerHealthManager, Behaviour)
 public:
  float CurHealth = 100;
};

}  // namespace zf
