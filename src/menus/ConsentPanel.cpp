/*
 * Decides from one stored number whether the panel shows, checking it each time the component is
 * enabled; any value but 1 counts as not agreed.
 */
#include "menus/ConsentPanel.h"

#include "ads/ADSS.h"
#include "core/engine/Engine.h"

namespace zf {

namespace {
constexpr const char* kKey = "Consent";
}

bool ConsentPanel::agreed() const {
  return engine().prefs().getInt(kKey) == 1;
}

void ConsentPanel::onEnable() {
  if (Panel) Panel->setActive(!agreed());
}

// The answer is stored before the host is told.
void ConsentPanel::Agree() {
  engine().prefs().setInt(kKey, 1);
  if (Panel) Panel->setActive(false);
  ADSS::Ins(world()).StartGame();
}

void ConsentPanel::Decline() {
  ADSS::Ins(world()).GameExit();
}

ZF_REGISTER(ConsentPanel) {
  r.field("Panel", &ConsentPanel::Panel)
      .property("agreed", &ConsentPanel::agreed)
      .method("Agree", &ConsentPanel::Agree)
      .method("Decline", &ConsentPanel::Decline);
}

}  // namespace zf
