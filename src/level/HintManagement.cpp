/*
 * onCreate looks up the player and the panel's label, onTriggerStay fills and shows the panel
 * while the player is in contact, and the finish routine ends the hint after a delay.
 */
#include "level/HintManagement.h"

#include "core/engine/Engine.h"
#include "core/physics/Collider.h"

namespace zf {

ZF_REGISTER(HintManagement) {
  r.field("message", &HintManagement::message)
      .field("messageKey", &HintManagement::messageKey)
      .field("InfoUI", &HintManagement::InfoUI)
      .field("player", &HintManagement::player)
      .field("txt", &HintManagement::txt)
      .field("show", &HintManagement::show);
}

void HintManagement::onCreate() {
  player = world().findWithTag("Player");
  // The panel is usually hidden until a hint shows it: its label is searched inactive too.
  txt = InfoUI ? InfoUI->getComponentInChildren<Text>(true) : nullptr;
}

void HintManagement::onTriggerStay(Collider& other) {
  if (!player || &other.object() != player.get()) return;
  // `show` is set after this test and not cleared here, so repeated contacts start just one
  // countdown.
  if (!show) startRoutine(finish());
  show = true;
  // An empty key falls back to the literal `message`.
  if (txt) txt->text = messageKey.empty() ? message : engine().text(messageKey);
  if (InfoUI) InfoUI->setActive(true);
}

Routine HintManagement::finish() {
  co_await seconds(kShowSeconds);
  if (InfoUI) InfoUI->setActive(false);
  object().setActive(false);
}

}  // namespace zf
