#include "ads/Splansh2024.h"

#include "ads/AreaAdMgr.h"
#include "core/engine/Engine.h"

namespace zf {

void Splansh2024::onStart() {
  AreaAdMgr& gate = AreaAdMgr::Ins(world());
  gate.RequestAdress();
  gate.RequestSpecialDay();
  if (isNoFirst) {
    object().setActive(false);
    return;
  }
  isNoFirst = true;
  Log::info("!isNoFirst");
  invoke(&Splansh2024::policyShow, 3);
}

void Splansh2024::policyShow() {
  Log::info("policyShow");
  // Builds with the Vivo back end skip the panel; this one has none.
  if (Registry::find("VivoADSS")) {
    object().setActive(false);
    return;
  }
  if (Transform* policy = transform().find("policy")) policy->object().setActive(true);
}

ZF_REGISTER(Splansh2024) {
  r.method("policyShow", &Splansh2024::policyShow);
}

}  // namespace zf
