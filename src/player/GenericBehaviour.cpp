/*
 * Gives each behaviour its link to the manager on the same object and the code by which the
 * manager recognises its class.
 */
#include "player/GenericBehaviour.h"

#include "core/anim/Animator.h"
#include "player/BasicBehaviour.h"

namespace zf {

int GenericBehaviour::codeOf(const ClassInfo& type) {
  // Clearing the top bit keeps the hash from being negative; a result of 0 becomes 1, because 0
  // marks a free lock.
  const int code = nameHash(type.name) & 0x7fffffff;
  return code != 0 ? code : 1;
}

void GenericBehaviour::onCreate() {
  speedFloat = Animator::stringToHash("Speed");
  behaviourManager = getComponent<BasicBehaviour>();
  behaviourCode = codeOf(classInfo());
  canSprint = true;
}

ZF_REGISTER(GenericBehaviour) {
  r.field("speedFloat", &GenericBehaviour::speedFloat)
      .field("behaviourManager", &GenericBehaviour::behaviourManager)
      .field("behaviourCode", &GenericBehaviour::behaviourCode)
      .field("canSprint", &GenericBehaviour::canSprint)
      .method("GetBehaviourCode", &GenericBehaviour::GetBehaviourCode)
      .method("AllowSprint", &GenericBehaviour::AllowSprint);
}

}  // namespace zf
