/*
 * Drains a slider every frame and closes its own object once noClickTime reaches five seconds with
 * autoClose on.
 */
#include "ads/BaoXiangClick.h"

#include "core/anim/Animator.h"
#include "core/engine/Engine.h"
#include "core/ui/Slider.h"

namespace zf {

void BaoXiangClick::onStart() {
  anim = object().getComponentInChildren<Animator>();
  // Switches automatic closing on, whatever value the field held before.
  autoClose = true;
}

void BaoXiangClick::onUpdate() {
  const float dt = engine().clock().deltaTime();
  // The rate is in slider units per second, so the drain does not depend on the frame rate.
  if (m_slider) m_slider->setValue(m_slider->value() - dt * valueReduceRate);
  noClickTime += dt;
  if (noClickTime >= 5 && autoClose) CloseThis();
}

void BaoXiangClick::CloseThis() {
  ue.invoke();
  // Runs a copy, so the action may replace act while it runs. The object is destroyed only after
  // both callbacks.
  if (auto action = act) action();
  world().destroy(object());
}

ZF_REGISTER(BaoXiangClick) {
  r.field("m_slider", &BaoXiangClick::m_slider)
      .field("valueReduceRate", &BaoXiangClick::valueReduceRate)
      .field("ue", &BaoXiangClick::ue)
      .field("anim", &BaoXiangClick::anim)
      .field("noClickTime", &BaoXiangClick::noClickTime)
      .field("autoClose", &BaoXiangClick::autoClose)
      .method("CloseThis", &BaoXiangClick::CloseThis)
      .method("BtnClick", &BaoXiangClick::BtnClick);
}

}  // namespace zf
