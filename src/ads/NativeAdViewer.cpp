/*
 * Looks up the ad component under "GameController" once, then keeps the view active. The start
 * step hides Main and each update switches it on again, so other code that hides Main is overruled
 * on the next tick.
 */
#include "ads/NativeAdViewer.h"

#include "ads/adManager.h"
#include "core/engine/Engine.h"

namespace zf {

void NativeAdViewer::onStart() {
  SceneObject* controller = world().find("GameController");
  myAd = controller ? controller->getComponentInChildren<adManager>() : nullptr;
  if (Main) Main->setActive(false);
  if (!myAd) Log::info("erere");
}

void NativeAdViewer::onUpdate() {
  if (Main) Main->setActive(true);
}

ZF_REGISTER(NativeAdViewer) {
  r.field("myAd", &NativeAdViewer::myAd)
      .field("Main", &NativeAdViewer::Main)
      .field("headline", &NativeAdViewer::headline)
      .field("Icon", &NativeAdViewer::Icon)
      .field("Title", &NativeAdViewer::Title)
      .field("ClickText", &NativeAdViewer::ClickText)
      .field("ClickText2", &NativeAdViewer::ClickText2)
      .field("Show", &NativeAdViewer::Show);
}

}  // namespace zf
