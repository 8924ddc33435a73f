#pragma once
// An enemy. It counts as alive while HEALTH >= 0. Movement, perception, combat and death come
// with the enemy work; this holds the contract the match controller reads.
#include "core/object/Reflection.h"

namespace zf {

class AIController : public Behaviour {
  ZF_COMPONENT(AIController, Behaviour)
 public:
  float HEALTH = 100;
  int coin = 15;        // reward paid on death
  Ref<Transform> head;  // head bone: the auto-aim target
  bool dancing = false;

  void Dance() { dancing = true; }
};

}  // namespace zf
