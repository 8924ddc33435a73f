/*
 * Forwards a panel's button calls to ADSS, HWADSS and the scene loader. The back ends are looked
 * up on each call, so no reference to them is stored here. A login starts here but ends in the
 * callbacks held by HWADSS, and account cancellation runs in two steps, HWZhuXiao and then Cl.
 */
#include "ads/ShowAD.h"

#include "ads/ADSS.h"
#include "ads/HWADSS.h"
#include "core/engine/Engine.h"
#include "core/ui/Button.h"

namespace zf {

void ShowAD::onEnable() {
  if (isEnableShow) ADSS::Ins(world()).ShowCustomAd();
  if (isDiffrentShow) ADSS::Ins(world()).ShowDiffrentAD();
}

void ShowAD::ShowYS() {
  ADSS::Ins(world()).ShowCustomAd();
}

void ShowAD::ShowCustomAd() {
  ADSS::Ins(world()).ShowCustomAd();
}

void ShowAD::ShowJlVideo() {
  ADSS::Ins(world()).ShowJlVideo();
}

void ShowAD::Show_JL(std::function<void()> action) {
  ADSS& ads = ADSS::Ins(world());
  // The action is registered before the video is requested. The wrapper accepts an empty action,
  // which would throw std::bad_function_call if called directly.
  ads.rewardCallback = [action = std::move(action)] {
    if (action) action();
  };
  ads.ShowAD_JL();
}

void ShowAD::CleanPackageData() {
  ADSS::Ins(world()).CleanPackageData();
}

void ShowAD::StartGame() {
  ADSS::Ins(world()).StartGame();
}

void ShowAD::首页() {
  engine().scenes().loadScene("Home");
}

void ShowAD::LoginHW(Button& btn) {
  btn.interactable = false;
  HWADSS& hw = HWADSS::Ins(world());
  // Set before the request, because the login panel's failure action reads it to find the button
  // to enable again.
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
  engine().prefs().deleteAll();
  // HWADSS survives the scene load, so its flag is cleared by hand; left true, the login panel
  // would pass the player at once.
  HWADSS::Ins(world()).isLogin = false;
  engine().scenes().loadScene(0);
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
