#pragma once
// The treasure-chest panel: its slider drains while it is open, and it closes itself once its
// frame times add up to 5 s, running `ue`, then `act`, then destroying the panel.
#include <functional>

#include "core/object/Event.h"
#include "core/object/Reflection.h"

namespace zf {

class Animator;
class Slider;

class BaoXiangClick : public Behaviour {
  ZF_COMPONENT(BaoXiangClick, Behaviour)
 public:
  Ref<Slider> m_slider;
  float valueReduceRate = 0.5f;  // slider units a second
  Event<> ue;
  std::function<void()> act;  // set by whoever opens the chest
  Ref<Animator> anim;
  float noClickTime = 0;
  bool autoClose = false;

  void onStart() override;
  void onUpdate() override;
  void CloseThis();
  void BtnClick() {}
};

}  // namespace zf
