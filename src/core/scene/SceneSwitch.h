#pragma once
// A scene change a button can ask for: `Load()` loads `scene` (a name of the build list) at the
// end of the frame. For menus and placeholders that need no logic of their own.
#include <string>

#include "core/object/Reflection.h"

namespace zf {

class SceneSwitch : public Behaviour {
  ZF_COMPONENT(SceneSwitch, Behaviour)
 public:
  std::string scene;

  void Load();
};

}  // namespace zf
