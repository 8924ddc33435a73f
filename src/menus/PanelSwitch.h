#pragma once
// Shows and hides scene objects when a button asks: the wardrobe's tabs, the loading bar, the
// settings view of the pause panel. `Switch()` hides `hide` first, then shows `show`.
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

class PanelSwitch : public Behaviour {
  ZF_COMPONENT(PanelSwitch, Behaviour)
 public:
  std::vector<Ref<SceneObject>> show;
  std::vector<Ref<SceneObject>> hide;

  void Switch();
};

}  // namespace zf
