#include "ads/ShowAD.h"

#include "ads/ADSS.h"
#include "ads/HWADSS.h"
#include "core/log/Log.h"
#include "core/scene/SceneManager.h"
#include "core/services/PreferenceStore.h"
#include "core/ui/Button.h"

namespace zf {

void ShowAD::onEnable() {
  if (isEnableShow) ADSS::Ins().ShowCustomAd();
  if (isDiffrentShow) ADSS::Ins().ShowDiffrentAD();
}

void ShowAD::ShowYS() {
  ADSS::Ins().ShowCustomAd();
}

void ShowAD::ShowCustomAd() {
  ADSS::Ins().ShowCustomAd();
}

void ShowAD::ShowJlVideo() {
  ADSS::Ins().ShowJlVideo();
}

void ShowAD::Show_JL(std::function<void()> action) {
  ADSS::Ins().rewardCallback = [action = std::move(action)] {
    if (action) action();
  };
  ADSS::Ins().ShowAD_JL();
}

void ShowAD::CleanPackageData() {
  ADSS::Ins().CleanPackageData();
}

void ShowAD::StartGame() {
  ADSS::Ins().StartGame();
}

void ShowAD::首页() {
  SceneManagement::loadScene("Home");
}

void ShowAD::LoginHW(Button& btn) {
  btn.interactable = false;
  HWADSS& hw = HWADSS::Ins();
  hw.loginBtn = &btn;
  hw.GameLogin();
}

void ShowAD::LoginHWFrom(SceneObject* btn) {
  Button* button = btn ? btn->getComponent<Button>() : nullptr;
  if (!button) {
    Log::error("ShowAD.LoginHW: " + std::string(btn ? btn->name + " has no Button" : "no button"));
    return;
  }
  LoginHW(*button);
}

void ShowAD::HWZhuXiao() {
  invoke(&ShowAD::Cl, 1);
}

void ShowAD::Cl() {
  prefs().deleteAll();
  HWADSS::Ins().isLogin = false;
  SceneManagement::loadScene(0);
}

ZF_REGISTER(ShowAD) {
  r.field("isEnableShow", &ShowAD::isEnableShow)
      .field("isJlShow", &ShowAD::isJlShow)
      .field("isDiffrentShow", &ShowAD::isDiffrentShow)
      .field("isAddTodesk", &ShowAD::isAddTodesk)
      .field("playGo", &ShowAD::playGo)
      .method("ShowYS", &ShowAD::ShowYS)
      .method("ShowCustomAd", &ShowAD::ShowCustomAd)
      .method("ShowJlVideo", &ShowAD::ShowJlVideo)
      .method("CleanPackageData", &ShowAD::CleanPackageData)
      .method("StartGame", &ShowAD::StartGame)
      .method("首页", &ShowAD::首页)
      .method("LoginHW", &ShowAD::LoginHWFrom)
      .method("HWZhuXiao", &ShowAD::HWZhuXiao)
      .method("Cl", &ShowAD::Cl)
      .method("AddToDesk", &ShowAD::AddToDesk);
}

}  // namespace zf
