#pragma once
// The native-ad view: hidden on its first tick, shown on every frame tick after.
#include "core/object/Reflection.h"

namespace zf {

class adManager;

class NativeAdViewer : public Behaviour {
  ZF_COMPONENT(NativeAdViewer, Behaviour)
 public:
  Ref<adManager> myAd;  // the one on or below "GameController"
  Ref<SceneObject> Main;
  Ref<SceneObject> headline;
  Ref<SceneObject> Icon;
  Ref<SceneObject> Title;
  Ref<SceneObject> ClickText;
  Ref<SceneObject> ClickText2;
  bool Show = false;

  void onStart() override;
  void onUpdate() override;
};

}  // namespace zf
