#pragma once
// A rewarded-video button with its own coin display: it pays 1.5 × amount only when the Android
// host reports the earned reward (ADSS.RVCallBack), and again on every later report until another
// flow registers its own action.
#include "core/object/Reflection.h"

namespace zf {

class Button;
class SavePlayerData;
class Text;

class ShowJL : public Behaviour {
  ZF_COMPONENT(ShowJL, Behaviour)
 public:
  Ref<Text> CoinText;
  Ref<Button> RewerdButton;
  Ref<SceneObject> RewerdMsg;  // its child "Text" carries the message
  Ref<SavePlayerData> playerData;
  int amount = 100;

  void onStart() override;
  void ShowRewerdVideo();

 private:
  void reward();
};

}  // namespace zf
