/*
 * Picks the next picture at each enabling and starts the timer that switches the object off.
 */
#include "menus/LoadScreen.h"

namespace zf {

int LoadScreen::cutSPIndex = 0;

void LoadScreen::onEnable() {
  img = object().getComponent<Image>();
  if (img) img->setEnabled(true);
  // The double modulo keeps the index in range: with 3 pictures, -1 gives 2.
  if (img && !allSP.empty()) {
    const int n = static_cast<int>(allSP.size());
    img->sprite = allSP[static_cast<std::size_t>(((cutSPIndex % n) + n) % n)];
  }
  ++cutSPIndex;
  invoke(&LoadScreen::OnDisAB, 1.5f);
}

void LoadScreen::OnDisAB() {
  object().setActive(false);
}

ZF_REGISTER(LoadScreen) {
  r.field("allSP", &LoadScreen::allSP).field("img", &LoadScreen::img);
  r.method("OnDisAB", &LoadScreen::OnDisAB);
}

}  // namespace zf
