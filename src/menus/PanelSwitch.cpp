/*
 * Unset entries are skipped, and an object in both lists ends up active because `show` runs last.
 */
#include "menus/PanelSwitch.h"

namespace zf {

void PanelSwitch::Switch() {
  for (const auto& o : hide)
    if (o) o->setActive(false);
  for (const auto& o : show)
    if (o) o->setActive(true);
}

ZF_REGISTER(PanelSwitch) {
  r.field("show", &PanelSwitch::show).field("hide", &PanelSwitch::hide);
  r.method("Switch", &PanelSwitch::Switch);
}

}  // namespace zf
