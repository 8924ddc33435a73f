#pragma once
// The consent start panel: on the first launch (until the player agrees, "Consent" 1) the lobby
// opens with it in front, so nothing is played before the player has agreed to the terms and the
// privacy policy. Agreeing keeps the answer and sends the Android host its "StartGame" notice;
// declining asks the host to end the game ("GameExit"). Clearing the store (account cancellation)
// asks again.
#include "core/object/Reflection.h"

namespace zf {

class ConsentPanel : public Behaviour {
  ZF_COMPONENT(ConsentPanel, Behaviour)
 public:
  Ref<SceneObject> Panel;  // hidden in the scene; shown here while consent is missing

  bool agreed() const;
  void Agree();
  void Decline();

  void onEnable() override;
};

}  // namespace zf
