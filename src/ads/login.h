#pragma once
// The login panel: it hands its actions to the quick-game back end (creating it, which starts
// its ad schedule). `loginUe` runs only when the host reports a successful login; a failed or
// cancelled login enables the login button again. A player already logged in this launch passes
// at once.
#include "core/object/Event.h"
#include "core/object/Reflection.h"

namespace zf {

class login : public Behaviour {
  ZF_COMPONENT(login, Behaviour)
 public:
  Event<> loginUe;  // what the panel does after a successful login

  void onCreate() override;
};

}  // namespace zf
