#pragma once
// The startup scene's jump into the game: shows `obj` and loads build index 1 at once.
#include "core/object/Reflection.h"

namespace zf {

class StartupGame : public Behaviour {
  ZF_COMPONENT(StartupGame, Behaviour)
 public:
  Ref<SceneObject> obj;  // what shows while the jump happens

  void onStart() override;
};

}  // namespace zf
