#include "ads/login.h"

#include "ads/HWADSS.h"
#include "core/ui/Button.h"

namespace zf {

void login::onCreate() {
  HWADSS::Ins().loginOkAc = [me = Ref<login>(this)] {
    if (me) me->loginUe.invoke();
  };
  HWADSS::Ins().loginFailAc = [] {
    if (Button* button = HWADSS::Ins().loginBtn.get()) button->interactable = true;
  };
  if (HWADSS::Ins().isLogin) HWADSS::Ins().loginOkAc();
}

ZF_REGISTER(login) {
  r.field("loginUe", &login::loginUe);
}

}  // namespace zf
