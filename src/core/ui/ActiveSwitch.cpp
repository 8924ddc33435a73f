/*
 * Each method sets the active state of the object this component sits on; registration makes them
 * reachable by name.
 */
#include "core/ui/ActiveSwitch.h"

namespace zf {

void ActiveSwitch::Show() {
  object().setActive(true);
}

void ActiveSwitch::Hide() {
  object().setActive(false);
}

void ActiveSwitch::SetActive(bool on) {
  object().setActive(on);
}

ZF_REGISTER(ActiveSwitch) {
  r.method("Show", &ActiveSwitch::Show)
      .method("Hide", &ActiveSwitch::Hide)
      .method("SetActive", &ActiveSwitch::SetActive);
}

}  // namespace zf
