/*
 * Registers the login outcomes on HWADSS while the panel is created, then runs the success action
 * itself if the player is already logged in.
 */
#include "ads/login.h"

#include "ads/HWADSS.h"
#include "core/ui/Button.h"

namespace zf {

void login::onCreate() {
  World& w = world();
  HWADSS::Ins(w).loginOkAc = [me = Ref<login>(this)] {
    if (me) me->loginUe.invoke();
  };
  HWADSS::Ins(w).loginFailAc = [&w] {
    if (Button* button = HWADSS::Ins(w).loginBtn.get()) button->interactable = true;
  };
  if (HWADSS::Ins(w).isLogin) HWADSS::Ins(w).loginOkAc();
}

ZF_REGISTER(login) {
  r.field("loginUe", &login::loginUe);
}

}  // namespace zf
