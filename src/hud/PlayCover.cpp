/*
 * onLateUpdate checks the covers each frame and calls hide or restore; m_switched carries what was
 * switched off from one to the other, and disabling the component restores it too.
 */
#include "hud/PlayCover.h"

#include "core/ui/Canvas.h"
#include "core/ui/Graphic.h"

namespace zf {

ZF_REGISTER(PlayCover) {
  r.field("covers", &PlayCover::covers).field("hides", &PlayCover::hides);
}

bool PlayCover::covered() const {
  for (const Ref<SceneObject>& c : covers)
    if (c && c->activeInHierarchy()) return true;
  return false;
}

void PlayCover::onLateUpdate() {
  if (covered())
    hide();
  else
    restore();
}

void PlayCover::onDisable() {
  restore();
}

void PlayCover::hide() {
  auto off = [this](Behaviour* b) {
    // Skipping what is already off keeps repeated calls from recording it twice, and keeps restore
    // from enabling something that was off beforehand.
    if (!b->enabled()) return;
    b->setEnabled(false);
    m_switched.emplace_back(b);
  };
  for (const Ref<SceneObject>& h : hides) {
    if (!h) continue;
    if (auto* canvas = h->getComponent<Canvas>(); canvas && canvas->isRootCanvas())
      off(canvas);
    else
      for (Graphic* g : h->getComponentsInChildren<Graphic>(true))
        off(g);
  }
}

void PlayCover::restore() {
  for (const Ref<Behaviour>& b : m_switched)
    if (b) b->setEnabled(true);
  m_switched.clear();
}

}  // namespace zf
