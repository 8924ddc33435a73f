#pragma once
// The weapon panel of the HUD: the held weapon's picture, the rounds in its magazine over the
// magazine size, and the reserve. It sits on the HUD canvas (kit::kScreenHudName), which stays
// active, and shows or hides its `panel` object; weapons update it when they are taken up, fire
// and reload.
#include <string>

#include "core/object/Reflection.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"

namespace zf {

class WeaponPanel : public Component {
  ZF_COMPONENT(WeaponPanel, Component)
 public:
  Ref<SceneObject> panel;  // what Show and Hide switch on and off
  Ref<Image> icon;         // the weapon's sprite; switched off for a weapon without one
  Ref<Text> roundsText;    // "mag/magSize"
  Ref<Text> reserveText;   // the reserve

  void Show();
  void Hide();
  bool shown() const;
  // `sprite` names a sprite asset.
  void UpdateWeaponHud(const std::string& sprite, int mag, int magSize, int reserve);
};

}  // namespace zf
