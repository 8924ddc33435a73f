#pragma once
// A hint volume: while the player stands in it, the panel `InfoUI` shows `message` in its first
// text label. Six seconds of game time after the first contact the panel hides and the volume
// switches its own object off, so the hint never shows again in this scene; stepping out and back
// in meanwhile does not restart the countdown.
#include <string>

#include "core/object/Reflection.h"
#include "core/ui/Text.h"

namespace zf {

class HintManagement : public Behaviour {
  ZF_COMPONENT(HintManagement, Behaviour)
 public:
  // In declaration order.
  std::string message;
  std::string messageKey;  // its row of content/texts.json, shown in the stored language
  Ref<SceneObject> InfoUI;
  Ref<SceneObject> player;
  Ref<Text> txt;
  bool show = false;

  static constexpr float kShowSeconds = 6;

  Routine finish();

  void onCreate() override;
  void onTriggerStay(Collider& other) override;
};

}  // namespace zf
