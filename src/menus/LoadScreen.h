#pragma once
// A loading picture over the screen each time its object is switched on, hidden again after
// 1.5 s. The pictures take turns through the whole run of the app: one counter serves every
// loading screen of every scene.
#include <string>
#include <vector>

#include "core/object/Reflection.h"
#include "core/ui/Image.h"

namespace zf {

class LoadScreen : public Behaviour {
  ZF_COMPONENT(LoadScreen, Behaviour)
 public:
  std::vector<std::string> allSP;  // sprite names, at least one
  Ref<Image> img;

  static int cutSPIndex;

  void OnDisAB();

  void onEnable() override;
};

}  // namespace zf
