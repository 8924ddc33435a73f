#pragma once
// The home screen's start button: loads the scene named by the stored "Level" + 1 (nothing
// writes "Level", so that is the scene "1").
#include "core/object/Reflection.h"

namespace zf {

class homeSrc : public Behaviour {
  ZF_COMPONENT(homeSrc, Behaviour)
 public:
  void 开始游戏();
};

}  // namespace zf
