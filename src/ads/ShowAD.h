#pragma once
// The general ad widget of a panel: custom or alternating ads whenever the panel is enabled, and
// the operations its buttons call (ads, the home scene, the host login, account cancellation).
#include <functional>

#include "core/object/Reflection.h"

namespace zf {

class Button;

class ShowAD : public Behaviour {
  ZF_COMPONENT(ShowAD, Behaviour)
 public:
  bool isEnableShow = false;    // a custom ad whenever the panel is enabled
  bool isJlShow = false;        // not read
  bool isDiffrentShow = false;  // the alternating ad whenever the panel is enabled
  bool isAddTodesk = false;     // not read
  Ref<SceneObject> playGo;      // not read

  void onEnable() override;
  void ShowYS();
  void ShowCustomAd();
  void ShowJlVideo();
  // Runs `action` when the host reports the earned reward (replacing any registered action).
  void Show_JL(std::function<void()> action);
  void CleanPackageData();
  void StartGame();
  // Loads the scene "Home".
  void 首页();
  // Starts the host login; the button stays disabled until the login fails.
  void LoginHW(Button& btn);
  // The same for scene bindings ("LoginHW" by name), which pass the button's object.
  void LoginHWFrom(SceneObject* btn);
  // Account cancellation: Cl after 1 s.
  void HWZhuXiao();
  // Deletes every stored key, logs the player out and loads scene 0.
  void Cl();
  void AddToDesk() {}
};

}  // namespace zf
